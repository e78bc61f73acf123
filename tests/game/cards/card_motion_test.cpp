// A lifted card is played above the table line, parks below the hand line and flies home otherwise.
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

using cards_test::TableFixture;

TEST(CardRelease, AboveTheTableLinePlaysTheCardAtOrBelowItSendsItHome) {
    // The line is placed relative to where the card really is, so the comparison itself is tested:
    // at -0.5 the line lies half a world unit below the card and it is played; at 0 the heights
    // are equal and that does not count as above.
    struct Case {
        float lineAboveCard;  // world units from the card's height to the table line
        bool played;
    };
    for (Case c : {Case{-0.5f, true}, Case{0.0f, false}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.lineAboveCard);
        TableFixture f;
        auto held = f.hand[4];
        f.lift(4);
        f.moveTo(f.canvasPoint(0, 0));
        // The line keeps its own x and z; only its height is changed, and this has to come after
        // the move, since the card's height is read from where the finger has carried it.
        glm::vec3 line = f.worldOf(f.table.tableLine);
        line.y = held->transform().position().y + c.lineAboveCard;
        f.table.tableLine->transform().setPosition(line);
        f.up();

        EXPECT_FALSE(held->flagTranslate);
        if (c.played) {
            EXPECT_EQ(f.manager().cardMy, held.get());
            EXPECT_EQ(held->transform().parent(), f.table.pointPlayer);
            EXPECT_TRUE(eng::nearlyEqual(held->transform().localPosition, glm::vec3(0.0f)));
            EXPECT_FLOAT_EQ(held->transform().localScale.x, 0.8f);
            EXPECT_TRUE(held->flagEventApplied);
            f.frames(30);
            EXPECT_EQ(held->transform().parent(), f.table.pointPlayer) << "a played card stays on the table";
        } else {
            EXPECT_FALSE(f.manager().cardMy);
            EXPECT_EQ(held->transform().parent(), f.table.slots[4]);
            EXPECT_FALSE(held->cg->blocksRaycasts) << "ignores the pointer for 0.25 s";
            // At 60 frames a second 0.25 s is 15 frames. up() has already run 2, so the check
            // above falls inside the pause, and 20 more pass its end and leave time for the
            // flight.
            f.frames(20);
            EXPECT_TRUE(held->cg->blocksRaycasts);
            EXPECT_TRUE(f.atHome(*held));
            EXPECT_FLOAT_EQ(held->transform().localScale.x, 0.4f);
        }
    }
}

TEST(CardReturn, FliesHomeAtTwiceTheCardSpeedWithASingleRoutine) {
    TableFixture f;
    auto c = f.hand[0];
    c->transform().setPosition(c->transform().position() + glm::vec3(0, 3.0f, 0));
    c->goToStart(false);
    c->goToStart(false);  // a second request while the routine runs starts no second one
    EXPECT_TRUE(c->flagGoingToStart);
    float before = glm::distance(c->transform().position(), f.worldOf(f.table.slots[0]));
    f.frames(3);
    float after = glm::distance(c->transform().position(), f.worldOf(f.table.slots[0]));
    // Three frames at twice the card speed of 15 cover 3 * 2 * 15 / 60 = 1.5 world units, half of
    // the 3 it was moved away. Two routines running at once would cover twice that.
    EXPECT_NEAR(before - after, 3 * 2 * 15.0f / 60.0f, 1e-3);
    f.frames(10);
    EXPECT_TRUE(f.atHome(*c));
    EXPECT_FALSE(c->flagGoingToStart);
    EXPECT_FLOAT_EQ(c->transform().localScale.y, 0.4f);
}

TEST(CardReturn, ARequestDuringTheDealFlightIsIgnoredAndTheCardComesHomeAfterIt) {
    TableFixture f;
    auto c = f.hand[1];
    c->flagBeingDealt = true;
    c->transform().setPosition(c->transform().position() + glm::vec3(2.0f, 1.0f, 0));
    glm::vec3 away = c->transform().position();
    c->goToStart(true);
    f.frames(10);
    // The flag is still down after ten frames and the position is compared exactly, so not even a
    // small step home is allowed while the card is being dealt.
    EXPECT_FALSE(c->flagGoingToStart);
    EXPECT_EQ(c->transform().position(), away);

    // No new request is made here: clearing the flag alone must be enough for the card to find its
    // way back to the slot.
    c->flagBeingDealt = false;
    f.frames(15);
    EXPECT_TRUE(f.atHome(*c));
}

TEST(CardReturn, AHoveredCardPausesItsReturnAndGoesOnAfterwards) {
    TableFixture f;
    auto c = f.hand[2];
    c->transform().setPosition(c->transform().position() + glm::vec3(0, 2.0f, 0));
    c->flagHover = true;
    c->goToStart(false);
    glm::vec3 away = c->transform().position();
    f.frames(5);
    EXPECT_EQ(c->transform().position(), away);
    // The request made during the hover is still pending, so the return resumes without another
    // goToStart. At 0.5 units a frame the 2 units take about four frames.
    c->flagHover = false;
    f.frames(10);
    EXPECT_TRUE(f.atHome(*c));
}

TEST(CardParking, BackBelowTheHandLineTheCardWaitsAndAboveItFollowsAgain) {
    TableFixture f;
    auto c = f.hand[3];
    f.lift(3);
    // The hand line is tested against the height the card had before this move of the finger.
    f.moveTo(f.canvasPoint(0, cards_test::kHandLineY + 150));
    f.moveTo(f.canvasPoint(0, cards_test::kHandLineY + 160));
    EXPECT_TRUE(c->flagGoToHand);
    // Going down needs two moves as well: the first starts from -220, still above the hand line at
    // -380, and the second from -520, below it, which parks the card.
    f.moveTo(f.canvasPoint(0, cards_test::kLiftY));
    f.moveTo(f.canvasPoint(0, cards_test::kLiftY - 10));
    EXPECT_TRUE(c->parked);
    EXPECT_FALSE(c->following());
    glm::vec3 parkedAt = c->transform().position();
    f.moveTo(f.canvasPoint(200, cards_test::kLiftY - 50), 3);
    EXPECT_EQ(c->transform().position(), parkedAt) << "a parked card stays where it is";
    // Parking is a pause within the lift: flagTranslate stays set while following() is false, so
    // code that asks whether a card is held must choose between the two.
    EXPECT_TRUE(c->flagTranslate);

    f.moveTo(f.canvasPoint(200, cards_test::kHandLineY + 150));
    f.moveTo(f.canvasPoint(200, cards_test::kHandLineY + 160));
    EXPECT_FALSE(c->parked);
    EXPECT_TRUE(c->following());
    EXPECT_NE(c->transform().position(), parkedAt) << "picked up again";

    f.moveTo(f.canvasPoint(200, cards_test::kLiftY));
    f.moveTo(f.canvasPoint(200, cards_test::kLiftY - 10));
    ASSERT_TRUE(c->parked);
    f.up();
    EXPECT_FALSE(c->flagTranslate);
    f.frames(30);
    EXPECT_TRUE(f.atHome(*c)) << "released while parked, it flies home";
}

TEST(CardParking, TouchingAHandCardWhileAnotherIsParkedSendsEveryCardHome) {
    TableFixture f;
    auto parked = f.hand[0];
    f.lift(0);
    f.moveTo(f.canvasPoint(0, cards_test::kHandLineY + 150));
    f.moveTo(f.canvasPoint(0, cards_test::kHandLineY + 160));
    f.moveTo(f.canvasPoint(0, cards_test::kLiftY));
    f.moveTo(f.canvasPoint(0, cards_test::kLiftY - 10));
    ASSERT_TRUE(parked->parked);

    // The finger has not been let go: it slides from the parked card onto slot 5. Within that one
    // frame the parked card must drop its flags and take the pointer again.
    f.moveTo(f.worldOf(f.table.slots[5]));
    EXPECT_FALSE(parked->flagTranslate);
    EXPECT_FALSE(parked->parked);
    EXPECT_TRUE(parked->cg->blocksRaycasts);
    EXPECT_TRUE(f.hand[5]->flagHover) << "then the touched card is hovered";
    f.up();
    f.frames(30);
    EXPECT_TRUE(f.atHome(*parked));
}

TEST(CardReturn, SendingTheHandHomeSkipsEmptyAndDestroyedSlots) {
    TableFixture f;
    auto last = f.hand[5];
    // The card in the last slot is put out of place, so that there is a way home to start and both
    // gaps, a destroyed card at 1 and a null entry at 2, come at lower indices.
    last->transform().localPosition = glm::vec3(0, 300, 0);
    f.scene().Destroy(f.hand[1]->gameObject());
    f.manager().cardsPlayer[2] = nullptr;
    f.manager().goToStartAll();
    // No frame is run in between, because goToStart raises the flag during the call itself.
    EXPECT_TRUE(last->flagGoingToStart);
}

}  // namespace
