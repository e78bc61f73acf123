// Dealing: the initial deal, the hand refill with its event decision, event cards and card flights.
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/onboarding/start_tutorial.h"
#include "game/resolution/event_card.h"
#include "game/rules/event_rules.h"
#include "game/shell/audio.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Size at which a new event card appears; InstantiateEvent then grows it to full size while it
// flies.
constexpr float kNewEventScale = 0.4f;

// A slot past the end of the list counts as empty too, so a hand shorter than six is filled up
// like one with gaps.
bool isEmptySlot(const std::vector<eng::Ref<eng::GameObject>>& hand, size_t i) {
    return i >= hand.size() || !hand[i];
}
}  // namespace

// Makes a card at the side's deal point but as a child of its slot, so setPosition can fly it to
// its parent. With append the card goes to the end of the hand, which suits only the initial deal;
// otherwise it takes the given slot. Returns null, with the hand unchanged, when the scene lacks a
// part.
eng::Ref<eng::GameObject> gameManager::createHandCard(const eng::Ref<eng::GameObject>& templ, bool bot,
                                                      size_t slot, bool append) {
    auto& slots = bot ? BotCards : Mycards;
    auto& point = bot ? cardInstPointBot : cardInstPointMy;
    auto& hand = bot ? cardsBot : cardsPlayer;
    if (!templ || !slots[slot] || !point) {
        eng::log::error("The match scene lacks a card template, hand slot {} or deal point; no card is dealt", slot);
        return nullptr;
    }
    auto& obj = scene().Instantiate(*templ, point->transform().position(), slots[slot]->transform().rotation(),
                                    slots[slot]);
    obj.transform().localScale = glm::vec3(bot ? kBotHandScale : kPlayerHandScale);
    eng::Ref<eng::GameObject> ref(obj);
    StartCoroutine(setPosition(ref));
    if (append) {
        hand.push_back(ref);
    } else {
        // Pads a short hand with null references so that the slot index is valid; isEmptySlot
        // still sees those places as empty.
        if (hand.size() < 6) hand.resize(6);
        hand[slot] = ref;
    }
    return ref;
}

// The scripted id for the card being dealt, or none, in which case updateCard gets no id. The
// counters must be raised before the call, as they count from 1: a cardInScene of 1 reads entry 0.
// Bot refills go by botPersonSpawnValue instead, because cardInScene advances only with the
// player's cards there.
std::optional<int> gameManager::scriptedOrDrawnId(bool bot, bool initialDeal) const {
    if (!tutorialGate().scriptsCardId(cardInScene)) return std::nullopt;
    const auto& script = bot ? educationCardBotSorting : educationCardPlayerSorting;
    const int index = bot && !initialDeal ? botPersonSpawnValue - 1 : cardInScene - 1;
    // A script shorter than the deal reaches falls back to drawing instead of reading past its end.
    if (index < 0 || index >= static_cast<int>(script.size())) return std::nullopt;
    return script[static_cast<size_t>(index)];
}

// Deals a stat card and sets its side and level before updateCard runs. Inside gameManager the
// plain name card is the template object, so the component type has to be written game::card.
eng::Ref<card> gameManager::dealStatCard(bool bot, size_t slot, bool append, std::optional<int> id) {
    auto obj = createHandCard(card, bot, slot, append);
    if (!obj) return nullptr;
    eng::Ref<game::card> c = obj->GetComponent<game::card>();
    if (!c) return nullptr;
    c->type = bot;
    c->level = thisLevel;
    c->updateCard(id, this);
    return c;
}

// Deals a person card into a given slot. The caller picks the id and keeps the side's person
// counter.
eng::Ref<personCard> gameManager::dealPersonCard(bool bot, size_t slot, int id) {
    auto obj = createHandCard(personCard, bot, slot, false);
    if (!obj) return nullptr;
    eng::Ref<game::personCard> p = obj->GetComponent<game::personCard>();
    if (!p) return nullptr;
    p->isBot = bot;
    p->cardId = id;
    return p;
}

// Deals one stat card to each side every 0.2 seconds, six rounds in all, then starts the first
// event card. Both hands must be empty at the start, since cards are appended and their index has
// to equal their slot. Play stays held at the end; InstantiateEvent or the event's effect gives it
// back.
eng::Routine gameManager::InstantiateCardsInStart() {
    flagPlaying = false;
    for (size_t i = 0; i < 6; ++i) {
        flagPlaying = false;
        cardsPlayerTime[i] = 0;
        co_await eng::WaitSeconds{0.2};
        if (auto* a = audio()) Audio::play(a->dealSound);
        // Raised once per round, before either card is made, so both sides read the same position
        // of their own scripts.
        cardInScene += 1;

        const std::optional<int> botId = scriptedOrDrawnId(true, true);
        if (botId) eng::log::info("is InstantiateCardsInStart");
        auto botCard = createHandCard(card, true, i, true);
        tmp = botCard;
        if (botCard)
            if (auto* c = botCard->GetComponent<game::card>()) {
                c->type = true;
                c->level = thisLevel;
                c->updateCard(botId, this);
            }

        auto playerCard = createHandCard(card, false, i, true);
        if (playerCard)
            if (auto* c = playerCard->GetComponent<game::card>()) {
                c->type = false;
                c->level = thisLevel;
                c->updateCard(scriptedOrDrawnId(false, true), this);
            }
    }
    // Stored before InstantiateEvent starts, so the snapshot is taken before the event counters
    // move.
    storeCleanPoint(MatchSnapshot::Point::dealt);
    StartCoroutine(InstantiateEvent());
}

// Fills the empty slots of both hands, then decides whether a new event card comes. Each side
// counts its refilled cards, and the card whose number equals the side's person value is a person
// card instead of a stat card.
void gameManager::refillHands() {
    StartTutorial* t = Tutorial.get();
    const TutorialGate dealing = tutorialGate();  // the deals' questions, asked as the refill starts
    auto& random = runtime().random();
    bool botDealt = false;

    for (size_t i = 0; i < 6; ++i) {
        if (isEmptySlot(cardsPlayer, i)) {
            if (auto* a = audio()) Audio::play(a->dealSound);
            cardsPlayerTime[i] = 0;
            cardNum += 1;
            cardInScene += 1;
            // The test is for equality and cardNum only rises here, so the next value must lie
            // above the present count to be met. After the last person card no new value is drawn,
            // and the old one is already behind.
            if (cardNum == cardPersonValue) {
                dealPersonCard(false, i, PlayerPersonSelector.SelectRandom(-1));
                const int left = PlayerPersonSelector.GetCurrentItemCount();
                if (left == 2) cardPersonValue = personDeals.second.draw(random);
                else if (left == 1) cardPersonValue = personDeals.third.draw(random);
            } else {
                // Raised before the card is made, so this card is already of level 2, as are the
                // cards either side gets later in the loop.
                if (dealing.raisesLevelAfterScript(cardInScene)) thisLevel = 2;
                auto c = dealStatCard(false, i, false, scriptedOrDrawnId(false, false));
                if (c && x2My && x2My->activeSelf()) c->IsCardHasBoost(true);
                if (c && thisLevel == 2 && t && c->lvlSprite.size() > 1)
                    t->StartCoroutine(t->OpenPanel7(c->lvlSprite[1]));
            }
        }
        if (isEmptySlot(cardsBot, i)) {
            cardsBotTime[i] = 0;
            botPersonSpawnValue += 1;
            if (botPersonSpawnValue == cardPersonBotValue) {
                dealPersonCard(true, i, BotPersonSelector.SelectRandom(-1));
                const int left = BotPersonSelector.GetCurrentItemCount();
                if (left == 2)
                    cardPersonBotValue =
                        (dealing.scriptsPersonDeals() ? personDeals.firstMatchSecond : personDeals.second).draw(random);
                else if (left == 1) cardPersonBotValue = personDeals.third.draw(random);
            } else {
                auto obj = createHandCard(card, true, i, false);
                if (auto* c = obj ? obj->GetComponent<game::card>() : nullptr) {
                    c->type = true;
                    c->level = thisLevel;
                    if (x2Bot && x2Bot->activeSelf()) c->IsCardHasBoost(true);
                    c->updateCard(scriptedOrDrawnId(true, false), this);
                }
            }
            botDealt = true;
        }
    }

    // Asked anew, because dealing may have moved the tutorial on since the start. A refill that
    // gave the bot no card brings no event and leaves oldstepEducation as it was.
    const TutorialGate gate = tutorialGate();
    if (!botDealt || !gate.decidesEvents()) return;
    // The flag cancels one event only: it is cleared here, so the next refill that deals to the
    // bot decides as usual.
    if (flagevent5) {
        flagevent5 = false;
    } else if (gate.mayEventCome(oldstepEducation)) {
        flagPlaying = false;
        StartCoroutine(InstantiateEvent());
    }
    // Updated after the decision, so mayEventCome above compares with the mark of the previous
    // decision.
    oldstepEducation = gate.eventMark();
}

// The refill with its own tutorial rules: the bot gets only stat cards, the player's person card
// is kept in tutorialPersonCard, and an event follows whenever the bot was dealt a card, unless
// flagevent5 cancels it.
void gameManager::refillHandsTutorial() {
    auto& random = runtime().random();
    bool botDealt = false;
    for (size_t i = 0; i < 6; ++i) {
        if (isEmptySlot(cardsPlayer, i)) {
            cardsPlayerTime[i] = 0;
            cardInScene += 1;
            cardNum += 1;
            // The count is checked first so that no person is asked of an empty selector.
            if (cardNum == cardPersonValue && PlayerPersonSelector.GetCurrentItemCount() > 0) {
                tutorialPersonCard = dealPersonCard(false, i, PlayerPersonSelector.SelectRandom(0));
                const int left = PlayerPersonSelector.GetCurrentItemCount();
                if (left == 2) cardPersonValue = personDeals.firstMatchSecond.draw(random);
                else if (left == 1) cardPersonValue = personDeals.third.draw(random);
            } else {
                dealStatCard(false, i, false, scriptedOrDrawnId(false, false));
            }
        }
        if (isEmptySlot(cardsBot, i)) {
            // Raised although the bot gets no person card here, because scriptedOrDrawnId takes
            // the bot's place in its script from it.
            botPersonSpawnValue += 1;
            cardsBotTime[i] = 0;
            dealStatCard(true, i, false, scriptedOrDrawnId(true, false));
            botDealt = true;
        }
    }
    if (!botDealt) return;
    // After a throw-away the event card that threw stays, as in any match; one event card per refill
    // however many bot cards it dealt.
    if (flagevent5) {
        flagevent5 = false;
        return;
    }
    // Held until the new event card is live, so the bot never plays against a card being dealt.
    flagPlaying = false;
    StartCoroutine(InstantiateEvent());
}

// Deals one event card and gives play back, unless the event's effect does that itself. Callers
// hold flagPlaying at false beforehand, since the first second is only a wait.
eng::Routine gameManager::InstantiateEvent() {
    eventBeingDealt = true;
    totalEventsFromStarting += 1;
    // Each event lowers the value by one and stops at 0: 6 becomes 5, and 0 stays 0. The reset
    // further down can put it back to 6.
    botPersonPlayPriorityValue = std::clamp(botPersonPlayPriorityValue - 1, 0, 6);
    co_await eng::WaitSeconds{1.0};
    // The card is made now and its effect starts with it; an effect may give play back as soon as it ends.
    eventBeingDealt = false;

    if (eventPrefab && eventSpawn) {
        auto& obj = scene().Instantiate(*eventPrefab, eventSpawn->transform().position(),
                                        eventSpawn->transform().rotation(), targetEvent);
        obj.transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        obj.transform().localScale = glm::vec3(kNewEventScale);
        eng::Ref<eng::GameObject> ref(obj);
        StartCoroutine(setPosition(ref));
        StartCoroutine(scaleTo(ref, 1.0f));
        StartTutorial* t = Tutorial.get();
        int id = -1;
        // The count was raised at the top, so with five scripted entries the last one used is at
        // count 4; after that the id stays -1.
        if (t && t->IsFirstParty() && totalEventsFromStarting <= static_cast<int>(educationEventCardSorting.size()) - 1)
            id = educationEventCardSorting[static_cast<size_t>(totalEventsFromStarting)];
        if (auto* ev = obj.GetComponent<game::eventCard>()) ev->InitializeCard(id);
    } else {
        // The routine runs on after this error, so play isn't left held for want of a card.
        eng::log::error("The match scene lacks the event card template or its spawn point; no event card is dealt");
    }
    if (auto* a = audio()) Audio::play(a->eventSound);
    co_await eng::WaitSeconds{0.05};

    // Asked only after the new card has been initialized, so the answer concerns this event and
    // not the one before.
    const EventOnDeal onDeal = eventOnDeal(currentEvent());
    if (onDeal.resetBotPersonPriority) botPersonPlayPriorityValue = 6;
    // An effect with a routine of its own (throwing cards away, dismissing persons) gives the loop back.
    if (!onDeal.effectGivesLoopBack) flagPlaying = true;
    Event_EventCardInstance.raise();
}

// Flies an object to its parent at speedCards units per second. The target and its parent are
// looked up again after each frame, as either may be gone by then and the parent may have moved.
// Only stat cards carry flagBeingDealt, which is cleared however the loop ends.
eng::Routine gameManager::setPosition(eng::Ref<eng::GameObject> target) {
    eng::Ref<game::card> c = target ? target->GetComponent<game::card>() : nullptr;
    if (c) c->flagBeingDealt = true;
    while (target) {
        auto parent = target->transform().parent();
        if (!parent || eng::nearlyEqual(target->transform().position(), parent->transform().position())) break;
        co_await eng::NextFrame{};
        if (!target) break;
        parent = target->transform().parent();
        if (!parent) break;
        const glm::vec3 from = target->transform().position();
        const glm::vec3 to = parent->transform().position();
        const glm::vec3 d = to - from;
        const float dist = glm::length(d);
        const float step = speedCards * clock().deltaTime;
        // With 10 units to go and a step of 2.5 the card covers a quarter of the way. Once the
        // rest is no longer than a step it lands exactly on the parent, so it can't overshoot.
        target->transform().setPosition(dist <= step || dist == 0.0f ? to : from + d * (step / dist));
    }
    if (c) c->flagBeingDealt = false;
}

}  // namespace game
