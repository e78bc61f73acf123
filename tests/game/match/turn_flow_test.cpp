/*
 * Drives a dealt match frame by frame and checks who may act and when. Play is held while
 * flagPlaying is false, flag is true while the bot has to answer, and whatever takes play has to
 * return it at the right moment, or a round would start twice. The tests put cards or tutorial
 * steps in place directly, let frames run and then read the state. The speech bubble tests start a
 * coroutine by hand and measure on the game's clock how long the text stays.
 */
#include "../match_fixture.h"

#include "engine/ui/canvas.h"
#include "game/cards/person_card.h"

#include <functional>

namespace game {
namespace {

// True only if all six slots of both hands have the same age, so one slot that missed a round, or
// aged twice, fails the check.
bool allAges(const gameManager& m, int age) {
    for (size_t i = 0; i < 6; ++i)
        if (m.state().cardsPlayerTime[i] != age || m.state().cardsBotTime[i] != age) return false;
    return true;
}

TEST(TurnFlow, PlayerLeadsTheBotAnswersInTheSameFrameAndTheRoundStarts) {
    DealtMatch f;
    auto& m = f.manager();
    ASSERT_FALSE(testState(m).flag);
    f.play(2, false);
    f.frames(1);
    EXPECT_TRUE(testState(m).flag) << "the bot must answer";
    EXPECT_FALSE(testState(m).flagPlaying) << "the bot's move starts in the frame that first sees the player's card";
    EXPECT_FALSE(m.Tutorial->Canvas1Ray->pointerInput);

    f.until([&] { return gameManager::hasChild(m.targetPointBot); }, 3.0);
    // The bot's card has only just landed; the loop needs one more frame to see both cards and
    // start the round.
    f.frames(1);
    EXPECT_FALSE(testState(m).flag) << "the round start gives the lead back to the player";
    EXPECT_TRUE(allAges(m, 1)) << "every hand card ages by one round";
    EXPECT_TRUE(m.playerTextG->activeSelf());
    EXPECT_TRUE(testState(m).step7flag);
    EXPECT_FALSE(testState(m).flagPlaying);
    f.frames(10);
    EXPECT_TRUE(allAges(m, 1)) << "a round starts only once";
}

// Whatever takes play away from the loop in its own frame also takes the cards from the finger in that
// frame: the next frame's touches come before the loop could switch the canvas off.
TEST(TurnFlow, TakingPlaySwitchesTouchOffInTheSameFrame) {
    // Each arrangement must make the loop take play in the very next frame; the text names the
    // case when a check fails.
    struct Case {
        const char* what;
        std::function<void(DealtMatch&)> arrange;
    };
    const Case cases[] = {
        {"round start", [](DealtMatch& f) { f.play(2, false); f.play(2, true); }},
        {"new event card", [](DealtMatch& f) { f.empty(0, true); }},
        {"bot's move", [](DealtMatch& f) { f.play(2, false); }},
    };
    for (const Case& c : cases) {
        DealtMatch f;
        auto& m = f.manager();
        // Play must be on beforehand, or finding it off after the frame would prove nothing.
        ASSERT_TRUE(testState(m).flagPlaying);
        c.arrange(f);
        f.frames(1);
        EXPECT_FALSE(testState(m).flagPlaying) << c.what;
        EXPECT_FALSE(m.Tutorial->Canvas1Ray->pointerInput) << c.what;
    }
}

// The level-2 hint opens only between rounds and gives back only the play it took: opened or closed in the
// middle of a round it would let the loop start that round a second time.
TEST(TurnFlow, LevelTwoHintWaitsForTheRoundAndGivesBackOnlyWhatItTook) {
    DealtMatch f;
    auto& m = f.manager();
    StartTutorial& t = f.tutorial();
    f.play(2, false);
    f.play(2, true);
    f.frames(1);
    ASSERT_EQ(testState(m).cardsPlayerTime[0], 1) << "the round started";
    // Were play given back here, the loop would find both cards still on the table and the ages
    // would go from 1 to 2.
    t.ClosePanel7();  // closed while the round holds the loop: nothing to give back
    EXPECT_FALSE(testState(m).flagPlaying);
    f.frames(5);
    EXPECT_EQ(testState(m).cardsPlayerTime[0], 1) << "the same round started again";

    f.runtime.settings().DeleteKey("Turorial_7");
    f.handCard(3).level = 2;
    t.StartCoroutine(t.OpenPanel7(f.handCard(3).lvlSprite.at(1)));
    // 180 frames of 1/60 s make three seconds of game time, during which the round is still going
    // on.
    f.frames(60 * 3);
    EXPECT_FALSE(t.panelShown(9)) << "the hint waits for the round to end";
    f.until([&] { return t.panelShown(9); }, 10.0);
    EXPECT_FALSE(testState(m).flagPlaying) << "the hint holds the loop";
    EXPECT_FALSE(gameManager::hasChild(m.targetPointPlayer) || gameManager::hasChild(m.targetPointBot));
    t.ClosePanel7();
    EXPECT_TRUE(testState(m).flagPlaying);
    // A second of free play on the empty table shows that the returned play starts nothing by
    // itself.
    f.frames(60);
    EXPECT_EQ(testState(m).cardsPlayerTime[0], 1) << "no round without cards on the table";
}

TEST(TurnFlow, LevelTwoHintRingsALevelTwoCardStillInTheHand) {
    DealtMatch f;
    StartTutorial& t = f.tutorial();
    f.runtime.settings().DeleteKey("Turorial_7");
    f.handCard(3).level = 2;
    t.StartCoroutine(t.OpenPanel7(f.handCard(3).lvlSprite.at(1)));
    // The hint was started with a sprite of this card, so it has to look through the hand again
    // when it opens instead of relying on what it was given.
    f.empty(3, false);  // thrown away before the hint's wait ends; the refill deals a level-1 card there
    f.frames(60 * 4);
    EXPECT_FALSE(t.panelShown(9)) << "no level-2 card in the hand: the hint waits";
    // Slot 5 gets its level 2 only now, which is what the waiting hint needs to open.
    card& other = f.handCard(5);
    other.level = 2;
    f.until([&] { return t.panelShown(9); }, 2.0);
    EXPECT_TRUE(eng::nearlyEqual(t.Panel7Hover->transform().position(), other.lvlSprite.at(1)->transform().position()))
        << "the ring lies on the level-2 card the hand holds";
}

struct ForcedCase {
    bool firstMatch;
    int step;
    bool botStarted;
    int stepAfter;
};

TEST(TurnFlow, FirstMatchForcesTheBotToLeadAtStepsTenAndSixteen) {
    // In the first match the bot leads at both steps, but only 16 moves on, to 17, while 10 stays.
    // Step 16 outside the first match and step 15 inside it leave the lead with the player.
    const ForcedCase cases[] = {{true, 16, true, 17}, {true, 10, true, 10}, {false, 16, false, 16}, {true, 15, false, 15}};
    for (const auto& c : cases) {
        DealtMatch f;
        auto& m = f.manager();
        f.tutorial().IsEducation2 = c.firstMatch;
        f.tutorial().StepEducation = c.step;
        f.frames(1);
        EXPECT_EQ(!testState(m).flagPlaying, c.botStarted) << "step " << c.step;
        EXPECT_FALSE(testState(m).flag) << "a bot that leads turns the flag back, step " << c.step;
        EXPECT_EQ(f.tutorial().StepEducation, c.stepAfter);
        if (c.botStarted) {
            f.until([&] { return gameManager::hasChild(m.targetPointBot); }, 3.0);
            // An empty player's point shows that the bot leads here and does not answer a card.
            EXPECT_FALSE(gameManager::hasChild(m.targetPointPlayer));
        }
    }
}

TEST(TurnFlow, EndOfMatchStopsEverythingEvenTheTutorialHooks) {
    DealtMatch f;
    auto& m = f.manager();
    f.tutorial().IsEducation = true;
    f.tutorial().StepEducation = 3;
    // Tests write through testState, since state() gives a read-only view. With step 3 and slot 0
    // empty, a match that is merely held would go on to step 5, as the next test shows; the end of
    // the match must prevent even that.
    testState(m).flagEndgame = true;
    f.empty(0, false);
    f.frames(2);
    EXPECT_EQ(f.tutorial().StepEducation, 3);
    EXPECT_FALSE(m.cardsPlayer[0]);
}

TEST(TurnFlow, HeldLoopRunsHooksButNeitherRefillsNorAcceptsTouch) {
    DealtMatch f;
    auto& m = f.manager();
    f.tutorial().IsEducation = true;
    f.tutorial().StepEducation = 3;
    testState(m).flagPlaying = false;
    f.empty(0, false);
    f.frames(1);
    EXPECT_EQ(f.tutorial().StepEducation, 5) << "hooks 3 and 4 run in the same frame";
    EXPECT_TRUE(f.tutorial().panelShown(2));
    EXPECT_FALSE(m.cardsPlayer[0]);
    EXPECT_FALSE(m.Tutorial->Canvas1Ray->pointerInput);
    EXPECT_FALSE(m.cardsPlayer[1]->GetComponent<card>()->enabled()) << "only slot 4 stays playable";
    EXPECT_TRUE(m.cardsPlayer[4]->GetComponent<card>()->enabled());
}

TEST(TurnFlow, TutorialStepsEightAndFifteenHoldTheRound) {
    for (int step : {8, 15}) {
        DealtMatch f;
        auto& m = f.manager();
        f.tutorial().IsEducation = true;
        f.tutorial().StepEducation = step;
        // In a match without these steps, a card on each side starts the round within one frame;
        // here three frames must leave the ages at 0.
        f.play(0, false);
        f.play(0, true);
        f.frames(3);
        EXPECT_TRUE(allAges(m, 0)) << "step " << step;
        EXPECT_TRUE(testState(m).flagPlaying) << "step " << step;
    }
}

TEST(TurnFlow, TablePauseOnlyHoldsTheLoopInOtherModes) {
    for (int mode : {0, 3}) {
        DealtMatch f;
        auto& m = f.manager();
        m.StartCoroutine(m.tablePause(0.5f, mode));
        // No frame has run since the start, so the coroutine must take play before its first wait.
        EXPECT_FALSE(testState(m).flagPlaying);
        f.until([&] { return testState(m).flagPlaying; }, 1.0);
        EXPECT_EQ(testState(m).totalEventsFromStarting, 0) << "mode " << mode;
        EXPECT_EQ(testState(m).cardInScene, 6) << "mode " << mode;
    }
}

struct BubbleCase {
    std::string text;
    double open;  // seconds from the start until the bubble hides
};

TEST(SpeechBubble, StaysLongerAboveNinetyCharacters) {
    std::string cyrillic90;
    // The letter takes two bytes in UTF-8, so ninety of them make 180 bytes; a limit counted in
    // bytes would wrongly keep this text for 5.5 seconds instead of 4.
    for (int i = 0; i < 90; ++i) cyrillic90 += "ж";
    const BubbleCase cases[] = {
        {std::string(90, 'a'), 3.0 + 1.0},
        {std::string(91, 'a'), 4.5 + 1.0},
        {cyrillic90, 3.0 + 1.0},  // characters, not bytes
        {cyrillic90 + "ж", 4.5 + 1.0},
    };
    for (const auto& c : cases) {
        DealtMatch f;
        auto& m = f.manager();
        card& played = f.handCard(0);
        // The long text goes into a copy, which leaves the original catalogue unchanged for the
        // other cases; setRecord then makes the card take its description from the copy.
        std::vector<game::cardInfo> catalogue = *played.playerCatalogue;
        catalogue[size_t(*played.id())].description = c.text;
        played.playerCatalogue = &catalogue;
        played.setRecord(*played.id());
        m.cardMy = eng::Ref<card>(played);
        const double start = f.runtime.clock().time;
        m.StartCoroutine(m.showPlayerText());
        EXPECT_EQ(m.playerText->text, c.text);
        EXPECT_TRUE(m.playerTextG->activeSelf());
        f.until([&] { return !m.playerTextG->activeSelf(); }, 8.0);
        // The end is noticed only at a frame boundary, hence the tolerance of two frames.
        EXPECT_NEAR(f.runtime.clock().time - start, c.open, 2.0 / 60.0) << c.text.size() << " bytes";
    }
}

TEST(SpeechBubble, BotsPersonCardSpeaksForThreeSeconds) {
    DealtMatch f;
    auto& m = f.manager();
    auto& object = f.runtime.activeScene()->Instantiate(*m.personCard, m.targetBotPerson);
    auto* person = object.GetComponent<personCard>();
    person->isBot = true;
    person->cardId = 1;
    // At 120 characters a player's bubble would stay 5.5 seconds in all; the bot's person card
    // must keep to its fixed time whatever the length.
    person->cardsBot[1].description = std::string(120, 'b');
    m.cardPersonBot = eng::Ref<personCard>(person);
    // With no stat card set for the bot, the text has to come from the person card.
    m.cardBot = nullptr;
    const double start = f.runtime.clock().time;
    m.StartCoroutine(m.showBotText());
    f.until([&] { return m.botTextG->activeSelf(); }, 1.0);
    EXPECT_EQ(m.botText->text, std::string(120, 'b'));
    f.until([&] { return !m.botTextG->activeSelf(); }, 8.0);
    // The start was taken before the bubble opened, so the sum of 4.1 seconds includes the 0.1
    // second ahead of it.
    EXPECT_NEAR(f.runtime.clock().time - start, 0.1 + 3.0 + 1.0, 2.0 / 60.0);
}

}  // namespace
}  // namespace game
