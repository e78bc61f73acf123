#include "game/onboarding/tutorial_gate.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using game::TutorialGate;
using game::TutorialProgress;

// Outside the first match the counter only counts the bot's plays: at no count may it hold anything.
TEST(TutorialGate, AnOrdinaryMatchIsNeverHeld) {
    for (int plays = 0; plays < 40; ++plays) {
        const TutorialGate gate(TutorialProgress{plays, false, false, false});
        SCOPED_TRACE(plays);
        EXPECT_TRUE(gate.mayTableMove() && gate.mayRoundStart(true) && gate.mayBotAct() && gate.mayPlayPerson() &&
                    gate.decidesEvents() && gate.mayEventCome(plays) && gate.roundMovesBars());
        EXPECT_FALSE(gate.botTakesTurn() || gate.dealsGuidedHands());
        EXPECT_EQ(gate.eventOpensMatch(), plays == 0) << "only the match's first event card is the quiet one";
    }
    const TutorialGate none;
    EXPECT_TRUE(none.mayTableMove() && none.mayRoundStart(false) && none.mayBotAct() && none.mayEventCome(0));
    EXPECT_FALSE(none.eventOpensMatch()) << "without a tutorial nothing is scripted";
}

// The guided match's schedule: which step lets a round start, the table move and the bot act.
TEST(TutorialGate, TheGuidedMatchOpensTheTableStepByStep) {
    struct Row {
        int step;
        bool roundStarts, tableMoves, botActs;
    };
    const Row rows[] = {
        {1, false, true, true},   {5, false, true, true},   {7, true, true, true},
        {8, false, true, true},   {9, true, false, true},   {10, true, false, true},
        {11, true, true, false},  {14, true, true, false},  {15, false, true, false},
        {16, false, true, false}, {17, true, true, false},
    };
    for (const Row& r : rows) {
        const TutorialGate gate(TutorialProgress{r.step, true, true, false});
        SCOPED_TRACE(r.step);
        EXPECT_EQ(gate.mayRoundStart(false), r.roundStarts);
        EXPECT_EQ(gate.mayTableMove(), r.tableMoves);
        EXPECT_EQ(gate.mayBotAct(), r.botActs);
    }
    EXPECT_FALSE(TutorialGate(TutorialProgress{7, true, true, false}).mayRoundStart(true))
        << "the first round starts once";
    EXPECT_TRUE(TutorialGate(TutorialProgress{10, true, true, true}).mayTableMove())
        << "the table moves again once the event card's panel was read";
    EXPECT_FALSE(TutorialGate(TutorialProgress{12, true, true, false}).mayPlayPerson());
    EXPECT_TRUE(TutorialGate(TutorialProgress{13, true, true, false}).mayPlayPerson());
}

// After its guided part the first match keeps its event card until the bot plays again, hands the bot two
// turns of its script and leaves the bars after one of them.
TEST(TutorialGate, TheFirstMatchAfterItsGuidedPart) {
    const TutorialGate atSixteen(TutorialProgress{16, false, true, false});
    EXPECT_TRUE(atSixteen.botTakesTurn());
    EXPECT_FALSE(atSixteen.roundMovesBars());
    EXPECT_TRUE(atSixteen.mayRoundStart(true)) << "the gate's hold on rounds ends with the guided part";
    EXPECT_FALSE(atSixteen.mayEventCome(atSixteen.eventMark())) << "no bot play since the last event card";
    EXPECT_TRUE(TutorialGate(TutorialProgress{17, false, true, false}).mayEventCome(atSixteen.eventMark()));
    EXPECT_TRUE(TutorialGate(TutorialProgress{17, false, true, false}).roundMovesBars());
}

// What the first match scripts, by its guided part and the rest of it: the person deals, the first 16 stat
// cards and level 2 after them, the first level held, the event preview, the bot's first plays, the event
// card kept over a round the bot did not play.
TEST(TutorialGate, TheFirstMatchScriptsItsDealsAndTheBotsFirstPlays) {
    struct Row {
        const char* name;
        TutorialGate gate;
        bool scriptsPersons, scriptsCard16, scriptsCard17, levelTwoAt16, levelTwoAt17, holdsLevelOne, previews,
            keepsEvent;
        std::optional<int> botSlotAt7, botSlotAt8;
    };
    const Row rows[] = {
        {"no tutorial", TutorialGate(), false, false, false, false, false, false, true, false, {}, {}},
        {"an ordinary match", TutorialGate({3, false, false, false}), false, false, false, false, false, false, true,
         false, {}, {}},
        {"the guided part", TutorialGate({5, true, true, false}), true, true, false, false, true, true, false, true, 3,
         {}},
        {"the first match after it", TutorialGate({17, false, true, false}), false, true, false, false, true, false,
         true, false, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.gate.scriptsPersonDeals(), r.scriptsPersons);
        EXPECT_EQ(r.gate.scriptsCardId(16), r.scriptsCard16);
        EXPECT_EQ(r.gate.scriptsCardId(17), r.scriptsCard17);
        EXPECT_EQ(r.gate.raisesLevelAfterScript(16), r.levelTwoAt16);
        EXPECT_EQ(r.gate.raisesLevelAfterScript(17), r.levelTwoAt17);
        EXPECT_EQ(r.gate.holdsFirstLevel(), r.holdsLevelOne);
        EXPECT_EQ(r.gate.previewsEvent(), r.previews);
        EXPECT_EQ(r.gate.keepsEventOfLoneRound(), r.keepsEvent);
        EXPECT_EQ(r.gate.scriptedBotSlot(7), r.botSlotAt7);
        EXPECT_EQ(r.gate.scriptedBotSlot(8), r.botSlotAt8);
    }
}

}  // namespace
