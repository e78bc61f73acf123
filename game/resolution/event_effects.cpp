// The routines of the event effects dropOldestTwo and dismissPersons (game/rules/event_rules.h): throw away
// the two oldest cards of each hand, or dismiss the person cards in play. Each gives the match loop back
// when it is done.
#include "engine/anim/animation.h"
#include "engine/core/scene.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/resolution/event_card.h"
#include "game/rules/hand_ages.h"

namespace game {

namespace {

void playActivate(const eng::Ref<eng::GameObject>& object) {
    if (!object) return;
    if (auto* animation = object->GetComponent<eng::Animation>()) animation->Play("card_activate");
}

template <class C>
eng::Ref<eng::GameObject> objectOf(const eng::Ref<C>& component) {
    return component ? eng::Ref<eng::GameObject>(&component->gameObject()) : eng::Ref<eng::GameObject>{};
}

void destroyHoverCopy(eng::Scene& scene, eng::GameObject& object) {
    eng::Ref<eng::GameObject> copy;
    if (const game::card* c = object.GetComponent<game::card>()) copy = c->tmp;
    if (const game::personCard* p = object.GetComponent<game::personCard>()) copy = p->tmp;
    if (copy) scene.Destroy(*copy);
}

}  // namespace

void gameManager::examinationSubject() { StartCoroutine(drop2cards()); }

void gameManager::destroySubject() {
    if (cardPersonMy || cardPersonBot)
        StartCoroutine(dismissPerson());
    else
        flagPlaying = true;
}

eng::Routine gameManager::drop2cards() {
    co_await eng::WaitSeconds{0.5};
    flagevent5 = true;
    const std::array<int, 2> playerSlots = takeOldestTwo(cardsPlayerTime);
    const std::array<int, 2> botSlots = takeOldestTwo(cardsBotTime);

    std::vector<eng::Ref<eng::GameObject>> thrown;
    auto pick = [&](const std::vector<eng::Ref<eng::GameObject>>& hand, int slot) {
        if (slot >= static_cast<int>(hand.size())) return;
        const eng::Ref<eng::GameObject>& object = hand[static_cast<size_t>(slot)];
        // A card already played lies on a table point though its hand entry still names it: the round
        // needs it, so only cards still in the hand are thrown away.
        if (!object || object->transform().parent() == targetPointBot ||
            object->transform().parent() == targetPointPlayer)
            return;
        thrown.push_back(object);
    };
    for (int slot : playerSlots) pick(cardsPlayer, slot);
    for (int slot : botSlots) pick(cardsBot, slot);

    playActivate(objectOf(eventCard));
    for (const auto& object : thrown) playActivate(object);
    co_await eng::WaitSeconds{1};

    for (const auto& object : thrown) {
        if (!object) continue;
        // Laid on the table in the second since it was picked (the bot may answer meanwhile): the round
        // needs it, and destroying it would leave that round waiting for ever.
        if (object->transform().parent() == targetPointBot || object->transform().parent() == targetPointPlayer)
            continue;
        destroyHoverCopy(scene(), *object);
        scene().Destroy(*object);
    }
    co_await eng::WaitSeconds{1};
    flagPlaying = true;
}

eng::Routine gameManager::dismissPerson() {
    co_await eng::WaitSeconds{0.5};
    playActivate(objectOf(eventCard));
    playActivate(objectOf(cardPersonMy));
    playActivate(objectOf(cardPersonBot));
    co_await eng::WaitSeconds{1};
    if (targetPerson) {
        const auto children = targetPerson->transform().children();
        for (const auto& child : children)
            if (child) scene().Destroy(*child);
    }
    if (cardPersonMy) scene().Destroy(cardPersonMy->gameObject());
    if (cardPersonBot) scene().Destroy(cardPersonBot->gameObject());
    cardPersonMy = nullptr;
    cardPersonBot = nullptr;
    co_await eng::WaitSeconds{0.5};
    flagPlaying = true;
}

}  // namespace game
