/*
 * Runs the resolution of a round on a MatchTable and samples it at chosen moments of game time.
 * The tests lay out cards, persons, chips and values, start sliderAnimate or resolveRound as a
 * coroutine on the manager, and then step frames. resolveRound puts a pause of about one second
 * before the same timeline. In a usual round the manager's values change as the timeline starts,
 * bars and labels follow, the table is cleared about 4.5 s in, and flagPlaying comes back last, so
 * the sampling times rest on that order.
 */
#include "match_table.h"

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/resolution/slider_anim.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundResolution, BarValuesChangeAtOnceAndTheLoopComesBackAfterTheTimeline) {
    MatchTable t;
    auto& m = *t.m;
    testState(m).hpV = 10;
    testState(m).publicityV = 10;
    m.hp->setValue(10);
    m.publicity->setValue(10);
    // The two cards add up per value: hp 10 + 2 - 3 = 9, respect 1 - 2 = -1, publicity 10 - 1 + 0
    // = 9.
    t.table(2, 1, -1, -3, -2, 0);
    t.event(4);
    // The manager is switched off and its loop does not run, so the flag is lowered by hand; the
    // test can then see the coroutine raise it again.
    testState(m).flagPlaying = false;
    m.StartCoroutine(m.resolveRound());
    t.runFor(1.05);
    EXPECT_EQ(testState(m).hpV, 9);
    EXPECT_EQ(testState(m).respectV, -1);
    EXPECT_EQ(testState(m).publicityV, 9);
    EXPECT_EQ(m.hp->value(), 10) << "the bars only move 0.7 s later";

    t.runFor(4.3);  // 5.35 s from the table pause's end
    EXPECT_NEAR(m.hp->value(), 9, 0.05);
    EXPECT_NEAR(m.respect2->value(), 1, 0.05);
    EXPECT_FALSE(m.respect->gameObject().activeSelf()) << "a negative respect shows on the second bar";
    EXPECT_FALSE(testState(m).flagPlaying);
    EXPECT_TRUE(m.cardMy != nullptr);

    t.runFor(0.3);  // past 5.5 s: end test and table clearing
    EXPECT_TRUE(m.cardMy == nullptr);
    EXPECT_TRUE(m.cardBot == nullptr);
    EXPECT_FALSE(game::gameManager::hasChild(m.targetPointPlayer));
    EXPECT_FALSE(game::gameManager::hasChild(m.targetEvent));
    EXPECT_FALSE(testState(m).flagPlaying);
    t.runFor(0.5);
    EXPECT_TRUE(testState(m).flagPlaying);
    // Both signals are sent although neither chip was showing, because respect finished the round
    // short of either end.
    EXPECT_EQ(t.boostEvents, (std::vector<std::string>{"player-", "bot-"}));
}

TEST(RoundResolution, PersonsCountEveryRoundAndStayInPlay) {
    MatchTable t;
    auto& m = *t.m;
    testState(m).hpV = 10;
    // The chip doubles the table card but not the persons. Were the person's 2 doubled as well, hp
    // would come to 10 + 4 + 2 = 16.
    m.x2My->SetActive(true);
    m.cardPersonMy = &t.person(m.targetPerson, 0, 2, 0, 0);
    m.cardPersonBot = &t.person(m.targetBotPerson, 1, 0, 0, 3, true);
    m.cardMy = &t.statCard(m.targetPointPlayer, 1, 0, 1);
    m.cardMy->empty = false;
    m.StartCoroutine(m.sliderAnimate());
    EXPECT_EQ(testState(m).hpV, 14) << "2 from the person, the boosted card's 1 twice";
    EXPECT_EQ(testState(m).publicityV, 5) << "3 from the bot's person, the boosted card's 1 twice";
    // Seven seconds lie well past the clearing of the table, so a person removed with the round's
    // cards would be gone by now.
    t.runFor(7);
    EXPECT_TRUE(m.cardPersonMy != nullptr);
    EXPECT_TRUE(m.cardPersonBot != nullptr);
}

TEST(RoundResolution, LabelsShowTheSumEvenWhenItIsZero) {
    MatchTable t;
    auto& m = *t.m;
    auto& label = t.scene().CreateObject("label").AddComponent<eng::Text>();
    auto& display = m.publicity->gameObject().AddComponent<game::sliderAnim>();
    display.sliderText = &label;
    testState(m).publicityV = 18;
    t.table(0, 0, 2, 0, 0, -2);
    m.StartCoroutine(m.sliderAnimate());
    // Labels appear together with the bar movement, about 0.7 s in, so reading them right after
    // the start would be too early.
    t.runFor(0.8);
    EXPECT_EQ(label.text, "0");
    EXPECT_EQ(label.color, game::sliderAnim::colorNeutral) << "no change is neither a rise nor a fall";
    EXPECT_EQ(testState(m).publicityV, 18);
}

TEST(RoundResolution, ClampsAtTheBarEndsAndLabelsTheWholeChange) {
    MatchTable t;
    auto& m = *t.m;
    auto& label = t.scene().CreateObject("label").AddComponent<eng::Text>();
    m.publicity->gameObject().AddComponent<game::sliderAnim>().sliderText = &label;
    testState(m).publicityV = 18;
    testState(m).hpV = 2;
    // Publicity would be 18 + 3 + 2 = 23 and stops at 20, while its label still says +5 and not
    // the 2 points gained. Hp would be 2 - 4 - 3 = -5 and stops at 0.
    t.table(-4, 0, 3, -3, 0, 2);
    m.StartCoroutine(m.sliderAnimate());
    EXPECT_EQ(testState(m).publicityV, 20);
    EXPECT_EQ(testState(m).hpV, 0);
    t.runFor(0.8);
    EXPECT_EQ(label.text, "+5");
}

TEST(RoundResolution, RespectAsHpMovesTheStatCardsRespectOnly) {
    MatchTable t;
    auto& m = *t.m;
    testState(m).hpV = 10;
    t.table(0, 2, 0, 0, 1, 0);
    m.cardPersonMy = &t.person(m.targetPerson, 2, 0, 1, 0);
    t.event(12);
    m.StartCoroutine(m.sliderAnimate());
    // Event 12 sends the table cards' respect to hp: 10 + 2 + 1 = 13. The person's 1 is left out
    // of that sum.
    EXPECT_EQ(testState(m).hpV, 13);
    EXPECT_EQ(testState(m).respectV, 1) << "the person's respect still goes to respect";
}

TEST(RoundResolution, TutorialRoundWithoutBarsStillClearsTheTable) {
    MatchTable t;
    auto& m = *t.m;
    t.tutorial->StepEducation = 16;
    t.tutorial->IsEducation2 = true;
    testState(m).hpV = 10;
    testState(m).publicityV = 19;
    // Counted as usual, these cards would take publicity from 19 past 20 and end the match, so the
    // unchanged values and the lowered flagEndgame show that this step skips the bars.
    t.table(-5, 3, 5, 0, 0, 0);
    m.StartCoroutine(m.sliderAnimate());
    EXPECT_EQ(testState(m).hpV, 10);
    EXPECT_EQ(testState(m).publicityV, 19);
    // With no bars to animate the table is cleared almost at once, and the loop is free within 0.7
    // s instead of about 5.
    t.runFor(0.1);
    EXPECT_TRUE(m.cardMy == nullptr);
    EXPECT_FALSE(testState(m).flagEndgame);
    t.runFor(0.6);
    EXPECT_TRUE(testState(m).flagPlaying);
}

TEST(RoundResolution, TheTutorialsLoneRoundKeepsItsEventCard) {
    MatchTable t;
    auto& m = *t.m;
    t.tutorial->IsEducation = true;
    t.tutorial->StepEducation = 10;
    m.cardMy = &t.statCard(m.targetPointPlayer, 1, 0, 0);
    auto& ev = t.event(4);
    m.StartCoroutine(m.sliderAnimate());
    t.runFor(5);
    EXPECT_TRUE(m.cardMy == nullptr);
    EXPECT_TRUE(eng::Ref<game::eventCard>(&ev) != nullptr);

    // With the bot's card on the table the round's event goes as usual.
    t.table(1, 0, 0, 1, 0, 0);
    // The tutorial's state is the same as in the first half; the bot's card on the table is what
    // makes the difference.
    m.StartCoroutine(m.sliderAnimate());
    t.runFor(5);
    EXPECT_TRUE(m.eventCard == nullptr);
}

struct RespectEndCase {
    const char* name;
    int scene;
    float respectBefore;
    int respectOfCard;
    bool playerChipBefore, botChipBefore;
    bool playerChipAfter, botChipAfter;
    std::vector<std::string> events;
    double tail;  // seconds from the clearing to the loop's return
};

TEST(RoundResolution, RespectAtAnEndDrainsAndHandsTheChip) {
    // An end is 5 points from zero. In scene 1 the positive end gives the chip to the player and
    // the negative end to the bot; in scene 2 it is the other way round. 4 + 3 goes past the end,
    // -4 - 1 just reaches it, and 0 + 2 falls short, which costs the player the chip already held.
    const RespectEndCase cases[] = {
        {"player's end, scene 1", 1, 4, 3, false, false, true, false, {"player+"}, 4.5},
        {"the bot's end, scene 2", 2, 4, 3, false, false, false, true, {"bot+"}, 4.5},
        {"earned twice", 1, 4, 1, true, false, true, false, {}, 4.5},
        {"taken from the player", 1, -4, -1, true, false, false, true, {"bot+", "player-"}, 4.5},
        {"taken from the bot, scene 2", 2, -4, -3, false, true, true, false, {"bot-", "player+"}, 4.5},
        {"no end: both chips go", 1, 0, 2, true, false, false, false, {"player-", "bot-"}, 0.6},
    };
    for (const RespectEndCase& c : cases) {
        MatchTable t(c.scene);
        auto& m = *t.m;
        testState(m).respectV = c.respectBefore;
        m.respect->setValue(std::max(0.0f, c.respectBefore));
        // Negative respect is shown as its size on the second bar: -4 puts 0 on the first and 4 on
        // the second.
        m.respect2->setValue(std::max(0.0f, -c.respectBefore));
        m.respect->gameObject().SetActive(c.respectBefore >= 0);
        m.x2My->SetActive(c.playerChipBefore);
        m.x2Bot->SetActive(c.botChipBefore);
        t.table(0, c.respectOfCard, 0, 0, 0, 0);
        testState(m).flagPlaying = false;
        m.StartCoroutine(m.sliderAnimate());
        // Sampled 0.1 s before and 0.1 s after the expected return: with a tail of 4.5 that is 8.9
        // s and 9.1 s, with 0.6 it is 5.0 s and 5.2 s.
        t.runFor(4.5 + c.tail - 0.1);
        EXPECT_FALSE(testState(m).flagPlaying) << c.name;
        t.runFor(0.2);
        EXPECT_TRUE(testState(m).flagPlaying) << c.name;
        EXPECT_EQ(m.x2My->activeSelf(), c.playerChipAfter) << c.name;
        EXPECT_EQ(m.x2Bot->activeSelf(), c.botChipAfter) << c.name;
        EXPECT_EQ(t.boostEvents, c.events) << c.name;
        // A long tail marks the cases that reached an end, where respect starts again from 0;
        // otherwise the plain sum stays, here 0 + 2.
        EXPECT_EQ(testState(m).respectV, c.tail > 1 ? 0.0f : c.respectBefore + c.respectOfCard) << c.name;
        t.runFor(2);
        if (c.tail > 1) {
            EXPECT_EQ(m.respect->value(), 0) << c.name;
            EXPECT_EQ(m.respect2->value(), 0) << c.name;
        }
    }
}

TEST(RoundResolution, IconsFlyToTheirBarsAndLand) {
    MatchTable t;
    auto& m = *t.m;
    auto& icon = t.scene().CreateObject("icon", m.targetPerson).AddComponent<eng::Image>();
    m.publicity->gameObject().transform().localPosition = {3, 2, 0};
    m.hp->gameObject().transform().localPosition = {-3, 2, 0};
    auto& p = t.person(m.targetPerson, 0, 0, 0, 0);
    p.icon = &icon;
    m.cardPersonMy = &p;
    m.StartCoroutine(m.resolveRound());
    t.runFor(1.1);
    ASSERT_EQ(icon.gameObject().transform().childCount(), 1u) << "a person with no values still sends its icon";
    // Held as a Ref because it reads as null once the object is destroyed, which the last check
    // relies on.
    const eng::Ref<eng::GameObject> copy = icon.gameObject().transform().child(0);
    t.runFor(0.5);
    EXPECT_GT(copy->transform().localScale.x, 1.3f) << "the icon swells before it leaves";
    EXPECT_EQ(copy->transform().position(), icon.gameObject().transform().position());
    t.runFor(1.5);
    EXPECT_TRUE(copy == nullptr) << "the copy is gone once it reached the publicity bar";
}

}  // namespace
