// Touching a hand card shows its copy; sliding into the lift zone within the grace period lifts it.
#include "table_fixture.h"

#include "engine/input/pointer_dispatcher.h"

#include <gtest/gtest.h>

namespace {

using cards_test::TableFixture;

// The copy stands a little above the card it enlarges, as large as the full card whatever its slot's own
// scale (the hand's slots are scaled to fill the screen's width).
TEST(CardHover, TouchShowsAPassThroughCopyAboveTheSlotInsideTheScreenAndLeavingRemovesIt) {
    struct Case {
        size_t slot;
        float x;  // canvas units: above its slot, or pushed inside the screen (1080 wide, the copy 320)
        float slotScale;
    };
    for (Case c : {Case{0, -380, 1.0f}, Case{2, -90, 1.5f}, Case{5, 380, 1.0f}}) {
        SCOPED_TRACE(c.slot);
        TableFixture f;
        auto& held = *f.hand[c.slot];
        f.table.slots[c.slot]->transform().localScale = glm::vec3(c.slotScale);
        f.down(f.worldOf(f.table.slots[c.slot]));
        EXPECT_TRUE(held.flagHover);
        ASSERT_TRUE(held.tmp);
        glm::vec3 copyAt = held.tmp->transform().position();
        EXPECT_NEAR(copyAt.x, f.canvasPoint(c.x, 0).x, 1e-3);
        const glm::vec2 heldSpan = TableFixture::spanY(held.gameObject()), copySpan = TableFixture::spanY(*held.tmp);
        EXPECT_NEAR(copySpan.x, heldSpan.y + 0.1f, 1e-4) << "the copy's bottom is not just above the card";
        // Held at 0.4 of the full card in its slot, the copy is 0.8 of it.
        EXPECT_NEAR((copySpan.y - copySpan.x) / (heldSpan.y - heldSpan.x), 2.0f / c.slotScale, 1e-4);
        // The finger on its way up must not be caught by the copy.
        auto hit = eng::PointerDispatcher::hitTest(f.scene(), f.screenOf(copyAt), *eng::mainCamera(f.scene()));
        EXPECT_FALSE(hit && hit->transform().isChildOf(*held.tmp));

        f.up();
        EXPECT_FALSE(held.tmp);
        f.frames(5);
        EXPECT_FALSE(held.flagHover);
    }
}

TEST(CardHover, APointerWithoutAFingerChangesNothing) {
    TableFixture f;
    eng::PointerEventData e;
    f.hand[1]->OnPointerEnter(e);
    EXPECT_FALSE(f.hand[1]->flagHover);
    EXPECT_FALSE(f.hand[1]->tmp);
}

TEST(CardLift, SlidingIntoTheLiftZoneWithinTheGracePeriodLiftsTheCard) {
    struct Case {
        int framesAway;  // frames spent outside both the card and the zone
        bool lifted;
    };
    for (Case c : {Case{0, true}, Case{1, true}, Case{10, false}}) {
        SCOPED_TRACE(c.framesAway);
        TableFixture f;
        auto& held = *f.hand[2];
        f.down(f.worldOf(f.table.slots[2]));
        if (c.framesAway > 0) f.moveTo(f.canvasPoint(0, -900), c.framesAway);  // between two hand cards, below the zone
        f.moveTo(f.canvasPoint(0, cards_test::kLiftY));
        EXPECT_EQ(held.flagTranslate, c.lifted);
        EXPECT_EQ(held.following(), c.lifted);
        if (c.lifted) {
            EXPECT_LE(glm::distance(f.screenOf(held.transform().position()), f.finger()), 0.5f)
                << "lifted where the finger is";
            f.frames(1);
            EXPECT_FLOAT_EQ(held.transform().localScale.x, 0.8f) << "a lifted card is shown large";
        }
    }
}

TEST(CardLift, ASwitchedOffCardIsNeitherHoveredNorLifted) {
    TableFixture f;
    auto& held = *f.hand[3];
    held.setEnabled(false);
    f.lift(3);
    EXPECT_FALSE(held.flagHover);
    EXPECT_FALSE(held.tmp);
    EXPECT_FALSE(held.flagTranslate);
}

TEST(CardLift, TheLiftedCardsCentreStaysUnderTheFinger) {
    // Lifted from either end of the hand (a zone as wide as the screen once pulled it to the middle), then
    // carried up, across, and below the height it was lifted at (which once held it up).
    for (size_t slot : {0u, 5u}) {
        SCOPED_TRACE(slot);
        TableFixture f;
        auto& held = *f.hand[slot];
        f.lift(slot);
        ASSERT_TRUE(held.following());
        for (glm::vec2 at : {glm::vec2{-400, cards_test::kLiftY + 100}, {450, 0}, {300, cards_test::kLiftY - 80}}) {
            f.moveTo(f.canvasPoint(at.x, at.y));
            EXPECT_LE(glm::distance(f.screenOf(held.transform().position()), f.finger()), 0.5f) << at.x << ", " << at.y;
        }
        EXPECT_TRUE(held.following());
    }
}

TEST(CardLift, TheZoneLiftsOnlyTheCardTheFingersGestureBelongsTo) {
    {
        SCOPED_TRACE("a touch that starts in the zone lifts no card, hovered or not");
        TableFixture f;
        f.hand[2]->flagHover = true;
        f.down(f.canvasPoint(0, cards_test::kLiftY));
        for (auto& c : f.hand) EXPECT_FALSE(c->flagTranslate);
    }
    {
        SCOPED_TRACE("the last card the finger rested on is lifted, another one's grace notwithstanding");
        TableFixture f;
        f.down(f.worldOf(f.table.slots[1]));
        f.moveTo(f.worldOf(f.table.slots[2]));
        ASSERT_TRUE(f.hand[1]->flagHover) << "still in its grace period";
        f.moveTo(f.canvasPoint(f.table.slots[2]->transform().localPosition.x, cards_test::kLiftY));
        EXPECT_TRUE(f.hand[2]->flagTranslate);
        for (size_t i : {0u, 1u, 3u, 4u, 5u}) EXPECT_FALSE(f.hand[i]->flagTranslate);
        // The drag is the lifted card's now: it follows the finger and is played when let go above the table.
        f.moveTo(f.worldOf(f.table.pointPlayer) + glm::vec3(0, 1.0f, 0));
        f.up();
        EXPECT_EQ(f.manager().cardMy, f.hand[2].get());
    }
}

}  // namespace
