/*
 * Checks how cards reach the hands: the timed opening deal, the later refills, the deal counts at
 * which person cards come, and when a refill brings a new event. The opening deal is watched frame
 * by frame. The refill tests start from a match already dealt, overwrite its state, empty chosen
 * slots and call refillHands, then read the result at once. Random schedules are run over several
 * seeds and checked as ranges.
 */
#include "../match_fixture.h"

#include "game/cards/person_card.h"

namespace game {
namespace {

TEST(InitialDeal, SixPairsOneEveryFifthOfASecondWithTheDealSoundThenTheEvent) {
    MatchFixture f;
    f.load(1);
    f.frames(1);
    auto& m = f.manager();
    std::vector<double> pairTimes;
    bool heldWhileDealing = true;
    size_t dealt = 0;
    // The five-second limit makes a stalled deal end in a failed count below instead of an endless
    // loop.
    while (!m.eventCard && f.runtime.clock().time < 5.0) {
        f.frames(1);
        EXPECT_EQ(m.cardsBot.size(), m.cardsPlayer.size()) << "each pair is dealt within one frame";
        if (m.cardsPlayer.size() > dealt) {
            dealt = m.cardsPlayer.size();
            pairTimes.push_back(f.runtime.clock().time);
        }
        // Only frames after the first pair count: the opening hold ends at 0.5 s, before the first
        // pair at 0.7 s, so the flag may rightly be up in between.
        if (dealt > 0 && !m.eventCard && testState(m).flagPlaying) heldWhileDealing = false;
    }
    ASSERT_EQ(pairTimes.size(), 6u);
    EXPECT_TRUE(heldWhileDealing) << "the loop must stay held from the first pair until the event card is in place";
    const double frame = 1.0 / 60.0;
    EXPECT_NEAR(pairTimes[0], 0.7, 2 * frame);  // the 0.5 s hold, then the first 0.2 s wait
    for (size_t i = 1; i < pairTimes.size(); ++i) EXPECT_NEAR(pairTimes[i] - pairTimes[i - 1], 0.2, 2 * frame);
    std::vector<double> sounds;
    for (const auto& p : f.platform.audio->played())
        if (p.clip == "deal") sounds.push_back(p.time);
    ASSERT_EQ(sounds.size(), 6u);
    // The tolerance is far below one frame, so each sound must play in the very frame its pair
    // appears.
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(sounds[i], pairTimes[i], 1e-9);
    EXPECT_EQ(testState(m).cardInScene, 6);
    EXPECT_EQ(testState(m).cardNum, 6);
    EXPECT_EQ(testState(m).botPersonSpawnValue, 6);
    EXPECT_EQ(testState(m).totalEventsFromStarting, 0);
    f.until([&] { return testState(m).flagPlaying; }, 1.0);
}

// Deals into one slot again and again; returns the deal counts at which person cards came.
std::vector<int> personCardDeals(DealtMatch& f, bool bot, int deals) {
    auto& m = f.manager();
    std::vector<int> at;
    for (int i = 0; i < deals; ++i) {
        // One emptied slot means one deal to that side per pass, so its count rises by one each
        // time: from 6, the first pass makes deal 7.
        f.empty(0, bot);
        m.refillHands();
        auto& hand = bot ? m.cardsBot : m.cardsPlayer;
        if (hand[0]->GetComponent<personCard>()) at.push_back(bot ? testState(m).botPersonSpawnValue : testState(m).cardNum);
    }
    return at;
}

TEST(PersonCardSchedule, FirstAtItsValueThenThirteenToNineteenThenTwentyOneToTwentySevenAndNoMore) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        DealtMatch f({{"Education", 1}}, seed);
        EXPECT_EQ(testState(f.manager()).cardNum, 6);
        // A fixed first value makes the first result exact. Forty deals take the count from 6 to
        // 46, well past 27, so a fourth person card would show up as a wrong size.
        testState(f.manager()).cardPersonValue = 8;
        const auto at = personCardDeals(f, false, 40);
        ASSERT_EQ(at.size(), 3u) << "seed " << seed;
        EXPECT_EQ(at[0], 8);
        EXPECT_GE(at[1], 13);
        EXPECT_LE(at[1], 19);
        EXPECT_GE(at[2], 21);
        EXPECT_LE(at[2], 27);
        EXPECT_EQ(f.manager().PlayerPersonSelector.GetCurrentItemCount(), 0);
    }
}

TEST(PersonCardSchedule, TutorialBotsSecondPersonComesAtSixteenToNineteen) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        DealtMatch f({{"Education", 1}}, seed);
        testState(f.manager()).cardPersonBotValue = 9;
        // Set after the opening deal, so the tutorial's narrower range of 16 to 19 applies to the
        // second card only; the first comes at the 9 set above.
        f.tutorial().IsEducation = true;
        const auto at = personCardDeals(f, true, 30);
        ASSERT_GE(at.size(), 2u) << "seed " << seed;
        EXPECT_EQ(at[0], 9);
        EXPECT_GE(at[1], 16);
        EXPECT_LE(at[1], 19);
    }
}

TEST(PersonCardSchedule, StartValuesFollowTheTutorial) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        MatchFixture f({{"Education", 1}}, seed);
        f.load(1);
        f.frames(1);
        EXPECT_GE(testState(f.manager()).cardPersonValue, 7);
        EXPECT_LE(testState(f.manager()).cardPersonValue, 12);
        EXPECT_GE(testState(f.manager()).cardPersonBotValue, 7);
        EXPECT_LE(testState(f.manager()).cardPersonBotValue, 12);
    }
    // With nothing stored the match is a tutorial, and its start values are fixed, not drawn from
    // 7 to 12 as in the loop above.
    MatchFixture tutorial(std::map<std::string, int>{});
    tutorial.load(1);
    tutorial.frames(1);
    EXPECT_EQ(testState(tutorial.manager()).cardPersonValue, 8);
    EXPECT_EQ(testState(tutorial.manager()).cardPersonBotValue, 9);
}

TEST(Refill, BoostMarkerFlagsEveryStatCardItsSideIsDealt) {
    DealtMatch f;
    auto& m = f.manager();
    // The next deal is number 7, which a person card's start value can equal; 1000 puts that out
    // of reach, so slot 2 gets a stat card.
    testState(m).cardPersonValue = 1000;
    m.x2My->SetActive(true);
    f.empty(2, false);
    f.empty(2, true);
    m.refillHands();
    EXPECT_TRUE(f.handCard(2).IsCardHasBoost());
    EXPECT_FALSE(f.handCard(2, true).IsCardHasBoost());
    EXPECT_FALSE(f.handCard(1).IsCardHasBoost()) << "cards already in the hand keep their mark";
}

// One refill: the tutorial state before it, which sides are dealt a card, and whether an event
// starts. oldStepAfter shows whether the current step was noted as the old one.
struct DecisionCase {
    const char* what;
    bool education, firstMatch;
    int step, oldStep;
    bool event5, botDealt;
    bool eventStarted;
    int oldStepAfter;
};

// The old step tells how far the decision got. With step 3 and old step 0, a player card alone
// leaves 0, while the row after event 5 notes 3 though no event starts. In the first match an
// event needs the step to have moved on: 4 against 4 brings none, 5 against 4 does.
const DecisionCase kDecisions[] = {
    {"a bot card brings an event", false, false, 3, 0, false, true, true, 3},
    {"only a player card", false, false, 3, 0, false, false, false, 0},
    {"after event 5", false, false, 3, 0, true, true, false, 3},
    {"first match, no bot play since the last event", false, true, 4, 4, false, true, false, 4},
    {"first match, a bot play since the last event", false, true, 5, 4, false, true, true, 5},
    {"tutorial step 11 skips the decision", true, true, 11, 4, false, true, false, 4},
};

TEST(EventDecision, FollowsItsExceptions) {
    for (const auto& c : kDecisions) {
        DealtMatch f;
        auto& m = f.manager();
        auto& t = f.tutorial();
        t.IsEducation = c.education;
        t.IsEducation2 = c.firstMatch;
        t.StepEducation = c.step;
        testState(m).oldstepEducation = c.oldStep;
        testState(m).flagevent5 = c.event5;
        const int events = testState(m).totalEventsFromStarting;
        f.empty(1, false);
        if (c.botDealt) f.empty(1, true);
        m.refillHands();
        EXPECT_EQ(testState(m).totalEventsFromStarting > events, c.eventStarted) << c.what;
        // Starting an event holds the loop, so the flag must be the opposite of the expected
        // start.
        EXPECT_EQ(testState(m).flagPlaying, !c.eventStarted) << c.what;
        // The mark is cleared even in the row that sets it, so it holds back one decision only.
        EXPECT_FALSE(testState(m).flagevent5) << c.what;
        EXPECT_EQ(testState(m).oldstepEducation, c.oldStepAfter) << c.what;
    }
}

TEST(EventDecision, FirstMatchEventsFollowTheScriptWhileItLasts) {
    // An empty store makes this a first match, whose opening event must be the script's first
    // entry instead of a drawn one.
    MatchFixture f(std::map<std::string, int>{});
    f.load(1);
    auto& m = f.manager();
    f.until([&] { return m.eventCard != nullptr; }, 5.0);
    const auto& script = shippedContent()->match.firstMatch.educationEventCardSorting;
    EXPECT_EQ(m.eventCard->cardId, script[0]);
}

}  // namespace
}  // namespace game
