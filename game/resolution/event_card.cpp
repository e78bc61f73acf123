/*
 * Sets up the round's event card and runs its enlarged hover copy. InitializeCard finds the
 * manager, picks an id from the shared deck, fills in the picture and rule, starts the event's
 * effect and takes the id out of the deck. Entering with the pointer makes the copy and turns the
 * card's own parts clear; leaving destroys the copy and restores the colours recorded at set-up.
 */
#include "game/resolution/event_card.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/onboarding/start_tutorial.h"
#include "game/rules/event_deck.h"
#include "game/rules/event_rules.h"
#include "game/shell/localised_text.h"

namespace game {

namespace {

// A row without a picture counts as drawn. Rows keep their index as event id, so a deck with
// pictures only in rows 0 and 2 yields 0 and 2.
std::vector<int> undrawnIds(const std::vector<eventInfo>& deck) {
    std::vector<int> ids;
    for (size_t i = 0; i < deck.size(); ++i)
        if (!deck[i].img.empty()) ids.push_back(static_cast<int>(i));
    return ids;
}

eng::Graphic* graphicOf(const eng::Ref<eng::GameObject>& object) {
    return object ? object->GetComponent<eng::Graphic>() : nullptr;
}

}  // namespace

void eventCard::InitializeCard(int eventNumber) {
    const eng::Ref<eng::GameObject> managerObject = scene().FindWithTag("manager");
    gameManager = managerObject ? managerObject->GetComponent<game::gameManager>() : nullptr;
    if (!gameManager) {
        eng::log::error("Event card: no object tagged \"manager\" with a match manager; the card is removed");
        scene().Destroy(gameObject());
        return;
    }
    game::gameManager& m = *gameManager;
    // The manager keeps its own copy of the deck: this card is destroyed after its round.
    m.openEventDeck(cards);
    countCards = static_cast<int>(undrawnIds(m.state().EventCardsList).size());
    if (countCards == 0) m.refillEventDeck(cards);
    // Read again because a refill may just have changed the deck. If the list is still empty there
    // is nothing to draw, and the card removes itself.
    cards1 = undrawnIds(m.state().EventCardsList);
    if (cards1.empty()) {
        scene().Destroy(gameObject());
        return;
    }

    EventDraw draw;
    draw.opensMatch = m.tutorialGate().eventOpensMatch();
    draw.eventNumber = eventNumber;
    draw.isEducation2 = m.Tutorial && m.Tutorial->IsEducation2;
    draw.cardInScene = m.state().cardInScene;
    cardId = chooseEventId(draw, cards1, cards, runtime().random());
    // The id indexes the catalogue below, so one outside it is replaced. The list was found
    // non-empty above, so its front exists.
    if (cardId < 0 || cardId >= static_cast<int>(cards.size())) {
        eng::log::warning("Event card: id {} is not in the event catalogue; id {} is used instead", cardId, cards1.front());
        cardId = cards1.front();
    }

    const eventInfo& record = cards[static_cast<size_t>(cardId)];
    if (sprite) sprite->sprite = record.img;
    if (ruleText) ruleText->text = localisedText(runtime(), record.text);
    // Set before the effects start, because their routines reach this card through the manager to
    // animate it.
    m.eventCard = this;
    const EventOnDeal onDeal = eventOnDeal(&record);
    if (onDeal.dropOldestTwo) m.StartCoroutine(m.drop2cards());
    if (onDeal.dismissPersons) m.destroySubject();

    colors.clear();
    for (const auto& object : fadingParts) {
        const eng::Graphic* g = graphicOf(object);
        // A part without a graphic still gets an entry, so that colors[k] keeps belonging to
        // fadingParts[k] when the pointer leaves.
        colors.push_back(g ? g->color : eng::kClear);
    }
    m.takeFromEventDeck(cardId);
}

const eventInfo* eventCard::record() const {
    if (cardId < 0 || cardId >= static_cast<int>(cards.size())) return nullptr;
    return &cards[static_cast<size_t>(cardId)];
}

void eventCard::OnPointerEnter(eng::PointerEventData& e) {
    // A finger carrying a card to the table passes over the event card without opening it.
    const card* held = gestureCard(e);
    if (hoverBlocked || (held && held->following()) || draggedPersonCard(e)) return;
    if (tmp) scene().Destroy(*tmp);  // an enter without its exit: never leave two copies
    eng::GameObject& copy = scene().Instantiate(gameObject(), transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                transform().parent());
    tmp = &copy;
    // The copy is only a picture: it must not catch the pointer or the cards dropped under it.
    for (eng::Graphic* g : copy.GetComponentsInChildren<eng::Graphic>(true)) g->raycastTarget = false;
    if (auto* c = copy.GetComponent<eventCard>()) {
        showFaceLooks(c->faceParts, false);
        if (c->sprite && sprite) c->sprite->sprite = sprite->sprite;  // the full face's look is the template's
        c->setEnabled(false);
    }
    // Without a player table point the copy stays where the card lies.
    if (gameManager && gameManager->targetPointPlayer) copy.transform().setPosition(gameManager->targetPointPlayer->transform().position());
    copy.transform().localScale = {1.5f, 1.5f, 0.9f};
    // The card's own parts turn clear only after the copy is made; cleared earlier, they would be
    // copied clear.
    for (const auto& object : fadingParts)
        if (eng::Graphic* g = graphicOf(object)) g->color = eng::kClear;
}

void eventCard::OnPointerExit(eng::PointerEventData&) {
    // The tutorial hears of every exit, even one that follows a blocked hover and has no copy to
    // remove.
    if (gameManager && gameManager->Tutorial) gameManager->Tutorial->onEventCardLeft();
    if (tmp) scene().Destroy(*tmp);
    tmp = nullptr;
    // Bounded by both lists: before set-up colors is empty, and the parts are left as they are.
    for (size_t k = 0; k < fadingParts.size() && k < colors.size(); ++k)
        if (eng::Graphic* g = graphicOf(fadingParts[k])) g->color = colors[k];
}

}  // namespace game
