#include "match_table.h"

#include "engine/input/pointer_events.h"
#include "engine/ui/text.h"
#include "game/rules/bot_ranking.h"
#include "game/rules/event_rules.h"
#include "game/rules/round_arithmetic.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The shipped event table, each picture named after its id.
std::vector<game::eventInfo> catalogue() {
    std::vector<game::eventInfo> events = shippedEvents();
    for (size_t i = 0; i < events.size(); ++i) events[i].img = "events/" + std::to_string(i) + ".svg";
    return events;
}

// Deals a new event card the way the match does: created under the event place, then set up.
game::eventCard& deal(MatchTable& t, int eventNumber = -1) {
    eng::GameObject& o = t.scene().CreateObject("event", t.m->targetEvent);
    auto& e = o.AddComponent<game::eventCard>();
    e.cards = catalogue();
    e.sprite = &o.AddComponent<eng::Image>();
    e.InitializeCard(eventNumber);
    return e;
}

// Six stat cards (1, 1, 1) in each hand.
void fillHands(MatchTable& t) {
    auto& m = *t.m;
    m.cardsPlayer.clear();
    m.cardsBot.clear();
    for (size_t i = 0; i < 6; ++i) {
        m.cardsPlayer.push_back(&t.statCard(m.Mycards[i], 1, 1, 1).gameObject());
        m.cardsBot.push_back(&t.statCard(m.BotCards[i], 1, 1, 1, true).gameObject());
    }
}

// Full hands whose oldest cards are the player's slots 1 and 2 and the bot's slots 0 and 1.
void handsOfDifferentAges(MatchTable& t) {
    fillHands(t);
    testState(*t.m).cardsPlayerTime = {3, 5, 5, 1, 0, 2};
    testState(*t.m).cardsBotTime = {4, 1, 1, 1, 0, 0};
}

// Event 5's throw-away, started with play held, up to the moment it has picked its cards.
void startThrowingAway(MatchTable& t) {
    testState(*t.m).flagPlaying = false;
    t.m->StartCoroutine(t.m->drop2cards());
    t.runFor(0.55);
}

TEST(EventDeck, FirstElevenThenEveryIdOnceBeforeTheDeckIsRefilled) {
    MatchTable t;
    auto& m = *t.m;
    t.tutorial->StepEducation = 0;
    game::eventCard& first = deal(t);
    EXPECT_EQ(first.cardId, 11);
    EXPECT_TRUE(m.eventCard == &first);
    EXPECT_EQ(first.sprite->sprite, "events/11.svg");
    t.scene().Destroy(first.gameObject());  // the deck outlives the card that brought it
    t.runtime.frame(1.0f / 60.0f);          // and its memory: a deck borrowed from it would now be freed

    t.tutorial->StepEducation = 1;
    const size_t eventCount = catalogue().size();
    std::set<int> seen{11};
    for (size_t i = 1; i < eventCount; ++i) {
        game::eventCard& e = deal(t);
        EXPECT_TRUE(seen.insert(e.cardId).second) << "id " << e.cardId << " came twice";
        t.scene().Destroy(e.gameObject());
        testState(m).flagPlaying = true;
    }
    EXPECT_EQ(seen.size(), eventCount);
    const game::eventCard& afterRefill = deal(t);
    EXPECT_GE(afterRefill.cardId, 0);
    EXPECT_EQ(afterRefill.cards1.size(), eventCount) << "a used-up deck is refilled whole";
}

TEST(EventDeck, FirstMatchKeepsUpsettingEventsOutOfItsFirstRounds) {
    MatchTable t;
    t.tutorial->StepEducation = 1;
    t.tutorial->IsEducation2 = true;
    testState(*t.m).cardInScene = 8;
    // Whatever the table holds: as many draws as there are harmless events bring each of them once.
    std::set<int> harmless;
    const std::vector<game::eventInfo> events = catalogue();
    for (size_t id = 0; id < events.size(); ++id)
        if (!game::upsetsFirstRounds(events[id])) harmless.insert(int(id));
    ASSERT_LT(harmless.size(), events.size()) << "the table should hold at least one upsetting event";
    std::set<int> seen;
    for (size_t i = 0; i < harmless.size(); ++i) {
        const int id = deal(t).cardId;
        EXPECT_TRUE(harmless.count(id)) << "event " << id << " upsets the first rounds";
        EXPECT_TRUE(seen.insert(id).second) << "event " << id << " came twice";
    }
}

TEST(EventDeck, ACatalogueWithoutPicturesLeavesNoEvent) {
    MatchTable t;
    eng::GameObject& o = t.scene().CreateObject("event", t.m->targetEvent);
    auto& e = o.AddComponent<game::eventCard>();
    e.cards = std::vector<game::eventInfo>(13);
    e.InitializeCard(-1);
    EXPECT_TRUE(eng::Ref<game::eventCard>(&e) == nullptr);
    EXPECT_TRUE(t.m->eventCard == nullptr);
}

// One row per event id: what it does to a played card, to the bot's estimate, to the round and when dealt.
struct EventRule {
    int id;
    std::array<int, 3> playedUp;    // (hp, respect, publicity) of a card (2, -3, 1) once played
    std::array<int, 3> playedDown;  // of a card (-2, 2, 0) once played
    int estimateUp;                 // the bot's sum for the first card in hand
    int roundHpWithBoth;            // hp change of a round with both played cards and no boost
    bool throwsCards;
    bool dismissesPersons;
};

TEST(EventRules, EachIdOnCardsBotRoundAndDealing) {
    const EventRule rules[] = {
        {0, {2, -3, 1}, {-1, 2, 0}, 0, 1, false, false},
        {1, {2, 0, 1}, {-2, 0, 0}, 3, 0, false, false},
        {2, {3, -3, 1}, {-2, 2, 0}, 1, 1, false, false},
        {3, {2, -3, 0}, {-2, 2, -1}, -1, 0, false, false},
        {4, {2, -3, 1}, {-2, 2, 0}, 0, 0, false, false},
        {5, {2, -3, 1}, {-2, 2, 0}, 0, 0, true, false},
        {6, {2, -3, 2}, {-2, 2, 1}, 1, 0, false, false},
        {7, {2, -3, 1}, {-3, 2, 0}, 0, -1, false, false},
        {8, {2, -3, 1}, {-2, 2, 0}, 0, 0, false, true},
        {9, {1, -3, 1}, {-2, 2, 0}, -1, -1, false, false},
        {10, {2, -3, 1}, {-2, 2, 0}, 0, 0, false, true},
        {11, {2, -3, 1}, {-2, 2, 0}, 0, 0, false, false},
        {12, {2, -3, 1}, {-2, 2, 0}, 0, -1, false, false},
    };
    for (const EventRule& r : rules) {
        MatchTable t;
        auto& m = *t.m;
        t.tutorial->StepEducation = 1;
        fillHands(t);
        m.cardPersonMy = &t.person(m.targetPerson, 0, 1, 0, 0);
        testState(m).flagPlaying = false;
        game::eventCard& e = deal(t, r.id);
        ASSERT_EQ(e.cardId, r.id);

        game::card& up = t.statCard(m.targetPointPlayer, 2, -3, 1);
        game::card& down = t.statCard(m.targetPointBot, -2, 2, 0, true);
        up.ApplyEventToCard(false);
        down.ApplyEventToCard(false);
        EXPECT_EQ((std::array<int, 3>{up.hp, up.respect, up.publicity}), r.playedUp) << "event " << r.id;
        EXPECT_EQ((std::array<int, 3>{down.hp, down.respect, down.publicity}), r.playedDown) << "event " << r.id;

        game::CandidateRow row{0, 2, -3, 1, 0};
        game::estimateEventAndBoost(row, e.record(), false);
        EXPECT_EQ(row.hp + row.respect + row.publicity, r.estimateUp) << "event " << r.id;

        game::RoundCards round;
        round.playerCard = {up.hp, up.respect, up.publicity};
        round.botCard = {down.hp, down.respect, down.publicity};
        round.respectAsHp = game::countsRespectAsHp(e.record());
        EXPECT_EQ(game::roundChange(round).hp.value_or(0), r.roundHpWithBoth) << "event " << r.id;

        t.runFor(3);
        int handLeft = 0;
        for (const auto& o : m.cardsPlayer) handLeft += o ? 1 : 0;
        EXPECT_EQ(handLeft, r.throwsCards ? 4 : 6) << "event " << r.id;
        EXPECT_EQ(testState(m).flagevent5, r.throwsCards) << "event " << r.id;
        EXPECT_EQ(m.cardPersonMy == nullptr, r.dismissesPersons) << "event " << r.id;
        if (r.throwsCards || r.dismissesPersons) {
            EXPECT_TRUE(testState(m).flagPlaying) << "event " << r.id;
        }
    }
}

struct DismissCase {
    int id;
    bool playerPerson, botPerson;
    double released;  // seconds after the dealing
};

TEST(EventEffects, DismissingPersonsReleasesTheLoop) {
    const DismissCase cases[] = {
        {8, false, false, 0}, {10, false, false, 0}, {8, true, true, 2.0}, {10, true, false, 2.0}, {8, false, true, 2.0},
    };
    for (const DismissCase& c : cases) {
        MatchTable t;
        auto& m = *t.m;
        t.tutorial->StepEducation = 1;
        if (c.playerPerson) m.cardPersonMy = &t.person(m.targetPerson, 0, 1, 0, 0);
        if (c.botPerson) m.cardPersonBot = &t.person(m.targetBotPerson, 1, 0, 0, 1, true);
        testState(m).flagPlaying = false;
        deal(t, c.id);
        if (c.released == 0) {
            EXPECT_TRUE(testState(m).flagPlaying) << "event " << c.id << " with nobody in play";
            continue;
        }
        t.runFor(1.45);
        EXPECT_EQ(m.cardPersonMy != nullptr, c.playerPerson);
        t.runFor(0.1);
        EXPECT_TRUE(m.cardPersonMy == nullptr && m.cardPersonBot == nullptr);
        EXPECT_FALSE(testState(m).flagPlaying);
        t.runFor(0.5);
        EXPECT_TRUE(testState(m).flagPlaying) << "event " << c.id;
    }
}

TEST(EventEffects, ThrowingAwayTheOldestCardsLeavesNoFingerBehind) {
    MatchTable t;
    auto& m = *t.m;
    handsOfDifferentAges(t);
    // The bot's oldest card was just played: its slot still names it, but the round needs it.
    m.cardsBot[0]->transform().setParent(m.targetPointBot);
    // The player's finger rests on a card that goes.
    game::card& hovered = *m.cardsPlayer[1]->GetComponent<game::card>();
    hovered.flagHover = true;
    hovered.tmp = &t.scene().CreateObject("hover copy");
    const eng::Ref<eng::GameObject> copy = hovered.tmp;
    startThrowingAway(t);
    EXPECT_TRUE(testState(m).flagevent5);
    t.runFor(1.0);
    EXPECT_TRUE(m.cardsPlayer[1] == nullptr && m.cardsPlayer[2] == nullptr);
    EXPECT_TRUE(m.cardsPlayer[0] != nullptr && m.cardsPlayer[3] != nullptr);
    EXPECT_TRUE(m.cardsBot[0] != nullptr) << "a card on the table is not thrown away";
    EXPECT_TRUE(m.cardsBot[1] == nullptr);
    EXPECT_TRUE(copy == nullptr);
    EXPECT_FALSE(testState(m).flagPlaying);
    t.runFor(1.0);
    EXPECT_TRUE(testState(m).flagPlaying);
}

// The bot may lay one of the picked cards in the second between the pick and the throw (event 5 dealt at
// the guided match's second scripted event did exactly that): it stays for its round instead of being
// destroyed under it, which left the round waiting for ever.
TEST(EventEffects, ACardLaidOnTheTableAfterItWasPickedIsNotThrownAway) {
    MatchTable t;
    auto& m = *t.m;
    handsOfDifferentAges(t);
    startThrowingAway(t);  // picked: the bot's slots 0 and 1, the player's 1 and 2
    ASSERT_TRUE(m.state().flagevent5);
    m.cardsBot[0]->transform().setParent(m.targetPointBot);  // the bot answers with one of them
    m.cardsPlayer[1]->transform().setParent(m.targetPointPlayer);  // and so does the player
    t.runFor(1.0);
    EXPECT_TRUE(m.cardsBot[0] != nullptr) << "laid after the pick: kept for its round";
    EXPECT_TRUE(m.cardsPlayer[1] != nullptr) << "laid after the pick: kept for its round";
    EXPECT_TRUE(m.cardsBot[1] == nullptr && m.cardsPlayer[2] == nullptr) << "the others picked still go";
}

TEST(EventHover, AnEnlargedCopyOverThePlayersPoint) {
    MatchTable t;
    auto& m = *t.m;
    m.targetPointPlayer->transform().localPosition = {1, -2, 0};
    game::eventCard& e = deal(t, 4);
    auto& label = t.scene().CreateObject("rule", &e.gameObject()).AddComponent<eng::Text>();
    label.color = {1, 0, 0, 1};
    e.fadingParts = {&label.gameObject()};
    e.colors = {label.color};
    eng::PointerEventData pointer;
    e.OnPointerEnter(pointer);
    ASSERT_TRUE(e.tmp != nullptr);
    EXPECT_EQ(e.tmp->transform().position(), m.targetPointPlayer->transform().position());
    EXPECT_EQ(e.tmp->transform().localScale, glm::vec3(1.5f, 1.5f, 0.9f));
    EXPECT_FALSE(e.tmp->GetComponent<game::eventCard>()->enabled());
    EXPECT_FALSE(e.tmp->GetComponent<eng::Image>()->raycastTarget);
    EXPECT_EQ(label.color, eng::kClear);

    const eng::Ref<eng::GameObject> copy = e.tmp;
    e.OnPointerExit(pointer);
    EXPECT_TRUE(copy == nullptr);
    EXPECT_EQ(label.color, eng::Color(1, 0, 0, 1));

    // A finger carrying a lifted stat card opens no copy; one that merely rests on a hand card does.
    game::card& carried = t.statCard(m.Mycards[0], 1, 1, 1);
    pointer.pointerDrag = &carried.gameObject();
    carried.flagHover = true;
    e.OnPointerEnter(pointer);
    EXPECT_TRUE(e.tmp != nullptr);
    e.OnPointerExit(pointer);
    carried.flagTranslate = true;
    e.OnPointerEnter(pointer);
    EXPECT_TRUE(e.tmp == nullptr);
}

}  // namespace
