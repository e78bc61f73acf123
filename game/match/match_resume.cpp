// The stored match: a clean point taken from the scene, stored, and the match built again from one.
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/build_stamp.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/base_game_configuration.h"
#include "game/match/game_manager.h"
#include "game/match/stored_match.h"
#include "game/onboarding/start_tutorial.h"
#include "game/resolution/event_card.h"

namespace game {

namespace {

// Tries the stat card first. A null reference gives a default HandCard, and so does an object with
// neither component or with only a stat card marked empty, so the caller can store the result
// without a check.
HandCard handCardOf(const eng::Ref<eng::GameObject>& object) {
    HandCard out;
    if (!object) return out;
    if (const auto* c = object->GetComponent<game::card>(); c && !c->empty) {
        out.kind = HandCard::Kind::stat;
        out.id = c->id().value_or(-1);
        out.level = c->level;
        out.boost = c->IsCardHasBoost();
    } else if (const auto* p = object->GetComponent<game::personCard>()) {
        out.kind = HandCard::Kind::person;
        out.id = p->cardId;
    }
    return out;
}

// Both lists are kept in their order, because rebuild hands them back to restore as remaining and
// then drawn.
template <class Selector>
SelectorIds idsOf(const Selector& s) {
    return {s.remaining(), s.drawn()};
}

// The result points into the template's own component, so rebuild copies the table before it
// clears any row. It is null without a template or without an event card on it.
const std::vector<eventInfo>* eventTableOf(const eng::Ref<eng::GameObject>& eventTemplate) {
    const auto* c = eventTemplate ? eventTemplate->GetComponent<game::eventCard>() : nullptr;
    return c ? &c->cards : nullptr;
}

}  // namespace

// storesMatch_ starts false, so this gives null until Awake has set it. Callers must check for
// null, which also stands for the guided match.
StoredMatchFile* gameManager::storedMatchFile() const {
    if (!storesMatch_) return nullptr;
    return const_cast<gameManager*>(this)->runtime().get<StoredMatchFile>();
}

MatchSnapshot gameManager::snapshot(MatchSnapshot::Point point) {
    MatchSnapshot m;
    m.point = point;
    m.scene = sceneIndex_;
    m.matchId = matchId_;
    m.cleanPoints = cleanPoints_;
    m.match = state();
    // The event table itself is not stored, only the indexes of rows not yet drawn. A drawn row is
    // one whose img is empty, as takeFromEventDeck leaves it: with four rows and rows 1 and 2
    // drawn, eventsLeft is 0 and 3, and rebuild clears rows 1 and 2 again.
    m.match.EventCardsList.clear();
    if (eventDeckStarted)
        for (size_t i = 0; i < EventCardsList.size(); ++i)
            if (!EventCardsList[i].img.empty()) m.eventsLeft.push_back(static_cast<int>(i));
    for (size_t i = 0; i < 6; ++i) {
        if (i < cardsPlayer.size()) m.playerHand[i] = handCardOf(cardsPlayer[i]);
        if (i < cardsBot.size()) m.botHand[i] = handCardOf(cardsBot[i]);
    }
    // An id of -1 means no person in play; rebuild then leaves that point empty.
    m.playerPerson = cardPersonMy ? cardPersonMy->cardId : -1;
    m.botPerson = cardPersonBot ? cardPersonBot->cardId : -1;
    m.playerBoost = x2My && x2My->activeSelf();
    m.botBoost = x2Bot && x2Bot->activeSelf();
    m.playerStats = idsOf(PlayerSelector);
    m.botStats = idsOf(BotSelector);
    m.playerPersons = idsOf(PlayerPersonSelector);
    m.botPersons = idsOf(BotPersonSelector);
    m.tutorialStep = Tutorial ? Tutorial->step() : 0;
    m.stage = baseGameConfiguration ? std::clamp(baseGameConfiguration->CurrentStage(), 1, 4) : 1;
    m.randomState = runtime().random().state();
    return m;
}

// Does nothing once the match has ended or while it has no id above 0. The counter goes up before
// the snapshot so that the stored copy carries its own number: after three clean points the fourth
// is stored as 4, and a rebuilt match counts on from 4.
void gameManager::storeCleanPoint(MatchSnapshot::Point point) {
    StoredMatchFile* file = storedMatchFile();
    if (!file || flagEndgame || matchId_ <= 0) return;
    cleanPoints_ += 1;
    file->store(snapshot(point), buildStamp());
}

// The slot must be 0 to 5, as the array index is not checked. The new card is only parented to its
// slot; the caller enters it in cardsPlayer or cardsBot.
eng::Ref<eng::GameObject> gameManager::placeHandCard(const eng::Ref<eng::GameObject>& templ, bool bot, size_t slot) {
    auto& slots = bot ? BotCards : Mycards;
    if (!templ || !slots[slot]) return nullptr;
    auto& obj = scene().Instantiate(*templ, slots[slot]->transform().position(), slots[slot]->transform().rotation(),
                                    slots[slot]);
    // These are the values of kBotHandScale and kPlayerHandScale and must change together with
    // them.
    obj.transform().localScale = glm::vec3(bot ? 0.3f : 0.4f);
    return eng::Ref<eng::GameObject>(obj);
}

// Start calls this before it sets the health and publicity bars, which then take the restored hpV
// and publicityV; only the respect bars are set here.
void gameManager::rebuild(const MatchSnapshot& m) {
    // The whole state is replaced first, because the deck test below must read the restored
    // eventDeckStarted.
    static_cast<MatchState&>(*this) = m.match;
    EventCardsList.clear();
    if (eventDeckStarted) {
        if (const auto* table = eventTableOf(eventPrefab)) {
            EventCardsList = *table;
            for (size_t i = 0; i < EventCardsList.size(); ++i)
                if (std::find(m.eventsLeft.begin(), m.eventsLeft.end(), static_cast<int>(i)) == m.eventsLeft.end())
                    EventCardsList[i].img.clear();
        }
    }
    matchId_ = m.matchId;
    cleanPoints_ = m.cleanPoints;
    if (Tutorial) Tutorial->startAt(m.tutorialStep);

    // The hands, as the deal left them. The cards are made while the selectors are still full (a card
    // given its id draws nothing), and the selectors take their stored lists afterwards.
    cardsPlayer.assign(6, nullptr);
    // Six entries keep the rule that entry i is the card in slot i; an empty slot stays as a null
    // entry.
    cardsBot.assign(6, nullptr);
    for (bool bot : {false, true}) {
        const auto& hand = bot ? m.botHand : m.playerHand;
        auto& cards = bot ? cardsBot : cardsPlayer;
        for (size_t i = 0; i < 6; ++i) {
            const HandCard& h = hand[i];
            if (h.kind == HandCard::Kind::stat) {
                cards[i] = placeHandCard(card, bot, i);
                if (auto* c = cards[i] ? cards[i]->GetComponent<game::card>() : nullptr) {
                    c->type = bot;
                    c->useManager(this);
                    c->level = h.level;
                    c->updateCard(h.id, this);
                    c->IsCardHasBoost(h.boost);
                }
            } else if (h.kind == HandCard::Kind::person) {
                cards[i] = placeHandCard(personCard, bot, i);
                if (auto* p = cards[i] ? cards[i]->GetComponent<game::personCard>() : nullptr) {
                    p->isBot = bot;
                    p->cardId = h.id;
                    p->useManager(this);
                    p->takeValues();
                }
            }
        }
    }
    // The persons in play lie on their points face up, as placed.
    auto placePerson = [this](int id, bool bot) -> eng::Ref<game::personCard> {
        const eng::Ref<eng::GameObject>& point = bot ? targetBotPerson : targetPerson;
        if (id < 0 || !personCard || !point) return nullptr;
        auto& obj = scene().Instantiate(*personCard, point->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), point);
        obj.transform().localPosition = glm::vec3(0.0f);
        obj.transform().localScale = glm::vec3(0.8f);
        auto* p = obj.GetComponent<game::personCard>();
        if (!p) return nullptr;
        p->isBot = bot;
        p->cardId = id;
        p->useManager(this);
        p->takeValues();
        p->isDraggable = false;
        p->placedOnTable = true;
        p->showFace(true);
        if (p->cg) p->cg->blocksRaycasts = true;
        return p;
    };
    cardPersonMy = placePerson(m.playerPerson, false);
    cardPersonBot = placePerson(m.botPerson, true);
    if (x2My) x2My->SetActive(m.playerBoost);
    if (x2Bot) x2Bot->SetActive(m.botBoost);

    auto restore = [](RandomSelector<int>& selector, const SelectorIds& ids) { selector.restore(ids.remaining, ids.drawn); };
    restore(PlayerSelector, m.playerStats);
    restore(BotSelector, m.botStats);
    restore(PlayerPersonSelector, m.playerPersons);
    restore(BotPersonSelector, m.botPersons);
    // Start has already drawn two person values from this generator. Putting the stored state back
    // after that, and after the cards are made, lets the next draws follow the clean point.
    runtime().random().setState(m.randomState);

    // One signed value is split over two bars: a respect of 3 shows 3 and 0, while -3 hides the
    // first bar and gives the second 3. Zero belongs to the first bar.
    if (respect && respect2) {
        respect->gameObject().SetActive(respectV >= 0);
        respect->setValue(std::max(respectV, 0.0f));
        respect2->setValue(std::max(-respectV, 0.0f));
    }
    flagPlaying = false;  // until goOnFromCleanPoint, started in Awake, gives the match back its way
    eng::log::info("The stored match {} goes on from its clean point {}", matchId_, cleanPoints_);
}

// Awake passes the stored flagPlaying by value, since by the time this resumes Start has emptied
// resumed_ and rebuild has lowered the flag.
eng::Routine gameManager::goOnFromCleanPoint(MatchSnapshot::Point point, bool playing) {
    // Started as the scene is built, it resumes in the routines of the scene's first frame: after the deal
    // the first event card is brought in; after a clearing the loop is free and refills the hands in the
    // frame after.
    co_await eng::NextFrame{};
    if (point == MatchSnapshot::Point::dealt)
        StartCoroutine(InstantiateEvent());
    else
        flagPlaying = playing;
}

}  // namespace game
