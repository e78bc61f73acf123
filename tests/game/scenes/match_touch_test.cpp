// The match scene's cards answer a finger: the hand slots, the lift zone and the drop zones are wired.
#include "../match_fixture.h"

namespace game {
namespace {

struct TouchMatch : DealtMatch {
    TouchMatch() : DealtMatch({{"Education", 1}}, 1) {}  // this seed deals the first person card early

    // Plays slot 0 and waits for the round to end and play to come back, with a person card dealt.
    size_t personSlot() {
        playByTouch(0);
        size_t slot = 6;
        until([&] {
            for (size_t i = 0; i < 6; ++i)
                if (manager().cardsPlayer[i] && manager().cardsPlayer[i]->GetComponent<personCard>()) slot = i;
            return slot < 6 && testState(manager()).flagPlaying;
        }, 30.0);
        frames(60);  // its flight ends
        return slot;
    }
};

TEST(MatchByTouch, AStatCardLiftedAndCarriedToTheTableIsPlayed) {
    TouchMatch f;
    auto& m = f.manager();
    card& c = f.handCard(2);
    f.playByTouch(2);
    ASSERT_TRUE(m.cardMy);
    EXPECT_EQ(m.cardMy.get(), &c);
    EXPECT_EQ(c.transform().parent(), m.targetPointPlayer);
}

// On both phone shapes a hand card lifted from either end or the middle stays centred under the finger, at
// every frame from the lift to the release: up into the table, across it, down to the hand line and onto
// the table point. Distances are measured in pixels of a 1080-wide screen.
TEST(MatchByTouch, ADraggedCardStaysUnderTheFingerOnEveryFrame) {
    for (glm::vec2 size : {glm::vec2{1080, 1920}, glm::vec2{1080, 2400}}) {
        for (size_t slot : {0u, 2u, 5u}) {
            SCOPED_TRACE(testing::Message() << size.y << " tall, slot " << slot);
            MatchFixture f({{"Education", 1}}, 1, eng::Screen{size, {{0, 0}, size}});
            f.load(1);
            f.until([&] { return f.manager().eventCard != nullptr && testState(f.manager()).flagPlaying; }, 5.0);
            f.frames(60);
            auto& m = f.manager();
            card& c = *m.cardsPlayer[slot]->GetComponent<card>();
            const glm::vec2 from = f.screenOf(m.cardsPlayer[slot]);
            const glm::vec2 zone{from.x, f.screenOf(f.runtime.activeScene()->Find("liftZone")).y};
            const glm::vec2 table = f.screenOf(m.targetPointPlayer);
            const glm::vec2 hand = f.screenOf(f.runtime.activeScene()->FindWithTag("handTrigger"));
            const std::vector<glm::vec2> path{zone, {80, table.y + 200}, {size.x - 80, table.y}, {size.x / 2, hand.y + 30}, table};

            f.platform.touches.down(from);
            f.frames(3);
            int carried = 0;
            float worst = 0;
            glm::vec2 at = from;
            for (glm::vec2 to : path) {
                const int steps = std::max(2, int(glm::length(to - at) / 15.0f));
                for (int i = 1; i <= steps; ++i) {
                    const glm::vec2 finger = at + (to - at) * (float(i) / float(steps));
                    f.platform.touches.move(finger);
                    f.frames(1);
                    if (!c.following()) continue;
                    ++carried;
                    worst = std::max(worst, glm::distance(f.screenOf(eng::Ref<eng::GameObject>(&c.gameObject())), finger) * 1080.0f / size.x);
                }
                at = to;
            }
            f.platform.touches.up();
            f.frames(3);
            EXPECT_GT(carried, 50) << "the card was carried along the path";
            EXPECT_LE(worst, 8.0f);
            EXPECT_EQ(m.cardMy.get(), &c) << "and played at the end";
        }
    }
}

TEST(MatchByTouch, APersonCardGoesToThePersonPointOnlyWhenDroppedOnTheTable) {
    struct Case {
        const char* where;
        bool onTable;
    };
    for (const Case& k : {Case{"table", true}, Case{"background", false}}) {
        TouchMatch f;
        auto& m = f.manager();
        const size_t slot = f.personSlot();
        ASSERT_LT(slot, 6u) << "no person card was dealt";
        eng::Ref<eng::GameObject> person = m.cardsPlayer[slot];
        // The bottom edge of the screen shows only the background.
        glm::vec2 to = k.onTable ? f.screenOf(m.targetPerson) : glm::vec2(f.platform.screen.size.x / 2, 4);
        f.drag(f.screenOf(person), {to});
        f.frames(60);
        EXPECT_EQ(bool(m.cardPersonMy), k.onTable) << k.where;
        if (k.onTable) {
            ASSERT_TRUE(m.cardMy) << "the table point needs its empty stand-in";
            EXPECT_TRUE(m.cardMy->empty);
        } else {
            ASSERT_TRUE(person) << k.where;
            EXPECT_EQ(person->transform().parent(), m.Mycards[slot]) << k.where;
            EXPECT_TRUE(eng::nearlyEqual(person->transform().localPosition, glm::vec3(0.0f))) << k.where;
        }
    }
}

}  // namespace
}  // namespace game
