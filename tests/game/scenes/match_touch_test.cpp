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
