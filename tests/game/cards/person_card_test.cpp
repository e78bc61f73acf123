// Person cards: dragged onto the table zone they stay in play; let go elsewhere they fly home.
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

using cards_test::TableFixture;

// The table with the stat card in slot 2 replaced by a person card of id 1. The base constructor
// has dealt all six cards by then, so hand[2] is an empty reference here, and the manager's entry
// for the slot must be pointed at the new object by hand, since dealPerson does not register it.
struct PersonFixture : TableFixture {
    PersonFixture() {
        scene().Destroy(hand[2]->gameObject());
        person = dealPerson(table.slots[2], false, 1);
        manager().cardsPlayer[2] = person->gameObject();
        frames(2);
    }
    // Carries the card in slot 2 to a point and lets go. The stop at (-200, -300) gets the drag
    // going before the finger reaches its goal, and the two frames at the goal let the card arrive
    // before the release.
    void dragTo(glm::vec3 world) {
        down(worldOf(table.slots[2]));
        moveTo(canvasPoint(-200, -300));
        moveTo(world, 2);
        up();
    }
    // Reads false once the card is destroyed, which is how the tests tell a card that was placed
    // from one that went home.
    eng::Ref<game::personCard> person;
};

TEST(PersonCardDrop, OnTheTableItStaysInPlayAndAnEmptyCardFillsTheTablePoint) {
    PersonFixture f;
    // Dealt onto the point only, without setting cardPersonMy, so the drop has to clear the card
    // standing there even though the manager does not know it.
    auto earlier = f.dealPerson(f.table.personPoint, false, 0);
    // dealPerson gives a plain pointer, which cannot be asked whether its card still exists after
    // the drop; the reference to the object can.
    eng::Ref<eng::GameObject> earlierObject = earlier->gameObject();
    f.frames(1);

    f.dragTo(f.canvasPoint(0, cards_test::kTableY));

    EXPECT_FALSE(f.person) << "the dragged card gives way to its placed copy";
    EXPECT_FALSE(earlierObject) << "an earlier person card there is destroyed";
    auto placed = f.manager().cardPersonMy;
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->transform().parent(), f.table.personPoint);
    EXPECT_FLOAT_EQ(placed->transform().localScale.x, 0.8f);
    EXPECT_FALSE(placed->enabled());
    EXPECT_TRUE(placed->placedOnTable);
    EXPECT_FALSE(placed->isDraggable);
    EXPECT_EQ(placed->publicity, 2);

    // A person card takes the player's stat place too: cardMy is set to an empty card on the
    // player's point, scaled to zero so that nothing of it shows.
    auto placeholder = f.manager().cardMy;
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->empty);
    EXPECT_FALSE(placeholder->type);
    EXPECT_EQ(placeholder->transform().parent(), f.table.pointPlayer);
    EXPECT_EQ(placeholder->transform().localScale, glm::vec3(0.0f));
    EXPECT_EQ(placeholder->hp + placeholder->respect + placeholder->publicity, 0);
    EXPECT_FALSE(f.manager().cardsPlayer[2]) << "the hand slot counts as empty";
}

TEST(PersonCardDrop, LetGoOutsideTheTableItFliesHomeWithinItsSteps) {
    struct Case {
        const char* where;
        glm::vec2 at;  // canvas units
    };
    // The background, and the hand card next to it (no drop zone at all).
    for (Case c : {Case{"background", {400, -250}}, Case{"hand card", {-450, cards_test::kHandY}}}) {
        SCOPED_TRACE(c.where);
        PersonFixture f;
        f.dragTo(f.canvasPoint(c.at.x, c.at.y));
        ASSERT_TRUE(f.person);
        EXPECT_FALSE(f.person->dragging());
        // The parent is the slot again two frames after the release, before the flight is checked,
        // so the local position below measures the distance left to home.
        EXPECT_EQ(f.person->transform().parent(), f.table.slots[2]);
        f.frames(26);
        EXPECT_TRUE(eng::nearlyEqual(f.person->transform().localPosition, glm::vec3(0.0f)));
        EXPECT_FLOAT_EQ(f.person->transform().localScale.x, 0.4f);
        EXPECT_TRUE(f.person->cg->blocksRaycasts);
        EXPECT_FALSE(f.manager().cardPersonMy);
    }
}

// An event can throw the card away while the finger drags it: the pointer must be free for the next card.
TEST(PersonCardDrag, ThrownAwayWhileDraggedItGivesThePointerBack) {
    PersonFixture f;
    f.down(f.worldOf(f.table.slots[2]));
    f.moveTo(f.canvasPoint(-200, -300), 2);
    ASSERT_TRUE(f.person->dragging()) << "the drag has begun";
    // The finger is still down here, so the move and the release that follow arrive for a card
    // that no longer exists and must place nothing.
    f.scene().Destroy(f.person->gameObject());
    f.moveTo(f.canvasPoint(0, cards_test::kTableY));
    f.up();
    EXPECT_FALSE(f.manager().cardPersonMy);
    f.down(f.worldOf(f.table.slots[0]));
    EXPECT_TRUE(f.hand[0]->flagHover) << "the next touch reaches the next card";
}

TEST(PersonCardHover, ShowsAPassThroughCopyUnlessAStatCardHoldsThePointer) {
    struct Case {
        bool statCardCarried;
        bool copy;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        PersonFixture f;
        if (c.statCardCarried) {
            f.lift(1);
            f.moveTo(f.worldOf(f.table.slots[2]));
            // Card 1 has not been above the hand line yet, so even down at the slots' height it
            // follows the finger and does not park.
            ASSERT_TRUE(f.hand[1]->following());
        } else {
            f.down(f.worldOf(f.table.slots[2]));
        }
        ASSERT_EQ(bool(f.person->tmp), c.copy);
        if (!c.copy) continue;
        glm::vec3 copyAt = f.person->tmp->transform().position();
        EXPECT_NEAR(TableFixture::spanY(*f.person->tmp).x, TableFixture::spanY(f.person->gameObject()).y + 0.1f, 1e-4)
            << "the copy's bottom is not just above the card";
        EXPECT_EQ(f.person->tmp->transform().localScale, glm::vec3(0.8f, 0.8f, 0.9f));
        auto hit = eng::PointerDispatcher::hitTest(f.scene(), f.screenOf(copyAt), *eng::mainCamera(f.scene()));
        EXPECT_FALSE(hit && hit->transform().isChildOf(*f.person->tmp));
        f.up();
        EXPECT_FALSE(f.person->tmp);
    }
}

TEST(BotPersonCardZoom, OnlyTheBotsPersonCardInPlayZooms) {
    struct Case {
        bool inPlay;
        glm::vec3 zoomedAt;
    };
    for (Case c : {Case{true, {-70, -100, 0}}, Case{false, {0, 0, 0}}}) {
        SCOPED_TRACE(c.inPlay);
        TableFixture f;
        auto bot = f.dealPerson(c.inPlay ? f.table.botPersonPoint : f.table.botHand, true, 0);
        if (c.inPlay) {
            // dealPerson leaves a bot's card at its hand scale of 0.3; on its point it stands at
            // 0.8, the scale that must come back after the zoom.
            bot->transform().localScale = glm::vec3(0.8f);
            f.manager().cardPersonBot = bot;
        }
        f.frames(1);
        f.down(f.worldOf(bot->gameObject()));
        EXPECT_EQ(bot->transform().parent(), c.inPlay ? f.table.botPersonPoint : f.table.botHand);
        EXPECT_TRUE(eng::nearlyEqual(bot->transform().localPosition, c.zoomedAt));
        EXPECT_FLOAT_EQ(bot->transform().localScale.x, c.inPlay ? 1.35f : 0.3f);
        f.up();
        EXPECT_TRUE(eng::nearlyEqual(bot->transform().localPosition, glm::vec3(0.0f)));
        EXPECT_FLOAT_EQ(bot->transform().localScale.x, c.inPlay ? 0.8f : 0.3f);
    }
}

TEST(PersonCardBack, OnlyABotsCardShowsItsBackUntilPlayed) {
    for (bool bot : {true, false}) {
        TableFixture f;
        auto p = f.dealPerson(bot ? f.table.botHand : f.table.slots[0], bot, 0);
        f.frames(1);
        // Index 4 is the back, by the order in which makePersonTemplate fills the list.
        auto back = p->fadingParts[4];
        EXPECT_TRUE(back->activeSelf());
        p->ActivatePersonCardBack(false);
        // Hiding the back works for the player's card; on a bot's card the same call leaves it
        // showing.
        EXPECT_EQ(back->activeSelf(), !bot);
        EXPECT_EQ(p->enabled(), !bot) << "the bot's card takes the pointer only through its zoom";
    }
}

}  // namespace
