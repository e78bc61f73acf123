/*
 * Drives the bot's turn on a fresh MatchTable: botChooseCard ranks the hand and returns a slot,
 * and botPlay waits, chooses and lays the card. The win and loss counts set the level and so the
 * ranks allowed; seven wins leave only the best card, which makes the choice repeatable.
 * flagPlaying is down while the bot's turn runs and up once its card is laid, and the tutorial
 * entry looks at it before starting a turn.
 */
#include "match_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Hand = std::vector<std::array<int, 3>>;

// Sums -4, -1, 0, 2, 3, 5 in slots 0..5.
const Hand kSpread = {{-4, 0, 0}, {0, -1, 0}, {0, 0, 0}, {1, 0, 1}, {3, 0, 0}, {0, 2, 3}};

// One hand and the slot botChooseCard must return for it; a card is {hp, respect, publicity}, and
// an empty pair of braces is all zeros.
struct ChoiceCase {
    const char* name;
    int scene;
    Hand hand;
    int eventId;  // -1: no event card
    bool botBoost;
    int slot;
};

TEST(BotChoice, BestCardAtTheTopLevel) {
    // The two boost rows differ only in the flag: {-2, 1, -1} sums to -2 and loses to -4, but
    // doubled it becomes -4 + 1 - 2 = -5 and wins. Event 1 likewise lifts {-2, -3, 0} from -5 to
    // -2, so the -3 in slot 1 takes over.
    const ChoiceCase cases[] = {
        {"scene 1 wants low sums", 1, kSpread, -1, false, 0},
        {"scene 2 wants high sums", 2, kSpread, -1, false, 5},
        {"ties go to the lower slot", 1, {{1, 0, 0}, {-2, 0, 0}, {0, 0, 0}, {0, -2, 0}, {0, 0, 0}, {0, 0, -2}}, -1, false, 1},
        {"event 1 zeroes respect", 1, {{-2, -3, 0}, {-3, 0, 0}, {}, {}, {}, {}}, 1, false, 1},
        {"without event 1", 1, {{-2, -3, 0}, {-3, 0, 0}, {}, {}, {}, {}}, 4, false, 0},
        {"the bot's boost doubles hp and publicity", 1, {{-2, 1, -1}, {0, -4, 0}, {}, {}, {}, {}}, -1, true, 0},
        {"without the boost", 1, {{-2, 1, -1}, {0, -4, 0}, {}, {}, {}, {}}, -1, false, 1},
    };
    for (const ChoiceCase& c : cases) {
        MatchTable t(c.scene);
        auto& m = *t.m;
        testState(m).totalWins = 7;
        t.botHand(c.hand);
        if (c.eventId >= 0) t.event(c.eventId);
        m.x2Bot->SetActive(c.botBoost);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(m.botChooseCard(), c.slot) << c.name;
    }
}

TEST(BotChoice, PersonRowSkipsTheEstimateAndItsEntryClearsWhenPlayed) {
    MatchTable t;
    auto& m = *t.m;
    testState(m).totalWins = 7;
    t.botHand({{0, 0, 1}, {0, 0, 1}, {0, 0, -5}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}});
    t.scene().Destroy(*m.cardsBot[4]);
    m.cardsBot[4] = &t.person(m.BotCards[4], 1, 0, 0, 0, true).gameObject();
    t.event(3);  // publicity - 1: slot 2 ranks -6, level with the person
    EXPECT_EQ(m.botChooseCard(), 2);
    EXPECT_EQ(testState(m).valueOfPersonInBotHand[1], 4);

    testState(m).botPersonPlayPriorityValue = 6;
    t.scene().Destroy(*m.cardsBot[2]);
    m.cardsBot[2] = &t.statCard(m.BotCards[2], 0, 0, 0, true).gameObject();
    // The event brings the new card to -1 and the other stat cards to 0, so now the person wins;
    // choosing it resets its entry from slot 4 to -1.
    EXPECT_EQ(m.botChooseCard(), 4);
    EXPECT_EQ(testState(m).valueOfPersonInBotHand[1], -1);
}

TEST(BotChoice, LowLevelsNeverPlayTheBestCards) {
    MatchTable t;
    auto& m = *t.m;
    testState(m).totalLoses = 4;  // level 0: ranks 3 and 4
    // Low sums rank first here, so slot number equals rank: the window 3 to 4 means slots 3 and 4,
    // and the poorest card, in slot 5, stays out as well.
    t.botHand(kSpread);
    std::set<int> played;
    for (int i = 0; i < 200; ++i) played.insert(m.botChooseCard());
    EXPECT_EQ(played, (std::set<int>{3, 4}));
}

TEST(BotChoice, TheTutorialsScriptedHandPlaysSlotThree) {
    MatchTable t;
    auto& m = *t.m;
    testState(m).totalWins = 7;
    t.tutorial->IsEducation = true;
    // At count 7 the script overrides the level, which would pick slot 0; at 8 the normal choice
    // is back.
    testState(m).cardInScene = 7;
    t.botHand(kSpread);
    EXPECT_EQ(m.botChooseCard(), 3);
    testState(m).cardInScene = 8;
    EXPECT_EQ(m.botChooseCard(), 0);
}

TEST(BotPlay, AStatCardGoesToTheTableWithTheEventAppliedAndIsReported) {
    MatchTable t;
    auto& m = *t.m;
    testState(m).totalWins = 7;
    t.botHand(kSpread);
    // Record 7 comes back as the card id in the report, and zero publicity turns into -1 under
    // event 3.
    m.cardsBot[0]->GetComponent<game::card>()->setRecord(7);
    m.cardsBot[0]->GetComponent<game::card>()->publicity = 0;
    t.event(3);
    const int stepBefore = t.tutorial->StepEducation;
    m.StartCoroutine(m.botPlay());
    EXPECT_FALSE(testState(m).flagPlaying);
    t.runFor(0.95);
    EXPECT_FALSE(testState(m).flagPlaying) << "the bot thinks for a second";
    EXPECT_FALSE(game::gameManager::hasChild(m.targetPointBot));
    t.runFor(0.1);
    EXPECT_TRUE(testState(m).flagPlaying);
    ASSERT_TRUE(m.cardBot != nullptr);
    EXPECT_EQ(m.cardBot->transform().parent(), m.targetPointBot);
    EXPECT_TRUE(m.cardsBot[0] == m.tmpBotPlay) << "the slot keeps pointing at the played card";
    EXPECT_EQ(m.cardBot->publicity, -1) << "event 3 is written into the played card";
    EXPECT_FALSE(testState(m).isBotPlayedPerson);
    t.runFor(0.5);
    EXPECT_EQ(t.tutorial->StepEducation, stepBefore + 1);
    EXPECT_NEAR(m.cardBot->transform().localScale.x, 0.8f, 1e-4f);
    ASSERT_EQ(t.analytics->events.size(), 1u);
    EXPECT_EQ(t.analytics->events[0].name, "Bot played");
    EXPECT_EQ(t.analytics->events[0].json, R"({"Card":"7"})");
}

TEST(BotPlay, APersonCardReplacesTheOldOneAndLeavesABlankOnTheTable) {
    MatchTable t;
    auto& m = *t.m;
    testState(m).totalWins = 7;
    t.botHand(kSpread);
    t.scene().Destroy(*m.cardsBot[0]);
    game::personCard& fresh = t.person(m.BotCards[0], 0, -2, 0, 0, true);
    m.cardsBot[0] = &fresh.gameObject();
    // A Ref compares equal to null once its object is destroyed, which is how the test sees the
    // old person leave.
    const eng::Ref<game::personCard> old = &t.person(m.targetBotPerson, 1, 0, 0, 2, true);
    m.cardPersonBot = old;
    m.StartCoroutine(m.botPlay());
    t.runFor(1.1);
    EXPECT_TRUE(old == nullptr);
    EXPECT_TRUE(m.cardPersonBot == &fresh);
    EXPECT_EQ(fresh.transform().parent(), m.targetBotPerson);
    EXPECT_TRUE(m.cardBot == nullptr) << "the round counts no stat card for the bot";
    ASSERT_TRUE(game::gameManager::hasChild(m.targetPointBot));
    // The blank takes both the table point and the hand slot, so the slot does not keep pointing
    // at the person now in play.
    const game::card* blank = m.targetPointBot->transform().child(0)->GetComponent<game::card>();
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->type && blank->empty) << "the blank is a bot card with no record";
    EXPECT_TRUE(m.cardsBot[0] == &blank->gameObject());
    EXPECT_TRUE(testState(m).isBotPlayedPerson);
    EXPECT_TRUE(testState(m).flagPlaying);
    EXPECT_TRUE(t.analytics->events.empty()) << "person plays are not reported";
}

TEST(BotPlay, TutorialEntryWaitsForTheLoopAndLeadsWhenThePlayerHasNotPlayed) {
    MatchTable t;
    auto& m = *t.m;
    t.botHand(kSpread);
    testState(m).flagPlaying = false;
    m.startBotAnswerInTutorial();
    EXPECT_TRUE(testState(m).flag);
    // 1.1 s outlasts the bot's second of thinking, so a turn started by mistake would have laid a
    // card by now.
    t.runFor(1.1);
    EXPECT_FALSE(game::gameManager::hasChild(m.targetPointBot)) << "the loop was busy: no bot turn";

    testState(m).flagPlaying = true;
    m.startBotAnswerInTutorial();
    EXPECT_FALSE(testState(m).flag) << "the bot leads: the turn flag flips";
    EXPECT_FALSE(testState(m).flagPlaying);
    t.runFor(1.1);
    EXPECT_TRUE(game::gameManager::hasChild(m.targetPointBot));
}

}  // namespace
