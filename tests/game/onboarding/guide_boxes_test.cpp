// The guided first match on both phone shapes and in both languages: no box of the guide covers what it
// asks the player to read (the event card and its enlarged copy, the bot's bubble and card), and every box
// lies on the screen.
#include "guided_walk.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include "game/shell/audio.h"

#include <fmt/format.h>

#include <functional>
#include <string>

namespace game {
namespace {

// The bars and their figures stay in sight beside a guide box that asks for a play.
void expectClearOfTheBars(GuideOnPhone& f, size_t panel) {
    const eng::Rect box = f.box(f.guideBox(panel));
    ASSERT_TRUE(f.runtime.activeScene()->Find("hpBar"));
    for (const char* bar : {"hpBar", "publicityBar", "respectBar", "respect2Bar", "hpText", "publicityText",
                            "respectText"}) {
        auto shown = f.runtime.activeScene()->Find(bar);
        if (!shown) continue;  // each side shows one of the two respect bars
        EXPECT_FALSE(overlap(box, f.box(*shown)))
            << "panel " << panel << " " << show(box) << " covers " << bar << " " << show(f.box(*shown));
    }
}

class GuideBoxes : public ::testing::TestWithParam<std::tuple<int, Phone, int>> {};

TEST_P(GuideBoxes, NeverCoverWhatTheyAskThePlayerToRead) {
    const auto& [scene, phone, locale] = GetParam();
    GuideOnPhone f(scene, phone, locale);
    reachPersonStep(f, [&](const std::string& step) {
        // The first panels leave the event card whole beside them: its picture band and its rule, not cut
        // words of the rule at a box's edge.
        if (step == "panel 1") {
            f.expectClearOfWhatItAsksToRead(1, "panel 1");
            // The level-2 hint shows later in the match, over the same table, in the same place.
            f.expectClearOfWhatItAsksToRead(9, "the level-2 hint");
        }
        if (step == "panel 2") f.expectClearOfWhatItAsksToRead(2, "panel 2");
        if (step == "panel 7") f.expectClearOfWhatItAsksToRead(7, "panel 7");
        if (step == "panel 3") f.expectClearOfWhatItAsksToRead(3, "panel 3");
        if (step == "event") f.expectClearOfWhatItAsksToRead(4, "the event card singled out");
        if (step == "held") f.expectClearOfWhatItAsksToRead(4, "the event card held");
        if (step == "person") {
            // The bot may be laying its card as the panel shows: it is read where it comes to rest.
            gameManager& m = f.manager();
            f.until([&] { return !m.cardBot || eng::nearlyEqual(m.cardBot->transform().position(),
                                                                 m.targetPointBot->transform().position()); },
                    5.0);
            f.expectClearOfWhatItAsksToRead(5, "the person step");
            expectClearOfTheBars(f, 5);
        }
        if (step != "answered") return;
        // The hint about the event's rule and the turn's panel leave the event card and the bot readable.
        SCOPED_TRACE("panel 4_1");
        const eng::Rect hint = f.box(*f.tutorial().TutorialPanel4_1);
        for (const auto& [name, r] : f.readable())
            EXPECT_FALSE(overlap(hint, r)) << "the box " << show(hint) << " covers " << name << " " << show(r);
        f.expectClearOfWhatItAsksToRead(8, "panel 8");
        // It asks for a play: the bars that play moves stay in sight above it.
        expectClearOfTheBars(f, 8);
    });
}

INSTANTIATE_TEST_SUITE_P(BothSidesPhonesAndLanguages, GuideBoxes,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::ValuesIn(kPhones),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return fmt::format("Scene{}{}{}", std::get<0>(info.param), std::get<1>(info.param).name,
                                                std::get<2>(info.param) == 0 ? "English" : "Russian");
                         });

// The person step reached on the reference phone in English: from the frame its panel and arrow show, the
// person card can be dragged onto the table.
class PersonStep : public ::testing::Test {
protected:
    void SetUp() override {
        reachPersonStep(f, [](const std::string&) {});
        if (HasFatalFailure()) return;
        person = f.slotOf(true);
        ASSERT_LT(person, 6u);
    }
    GuideOnPhone f{1, kPhones[0], 0};
    size_t person = 6;  // the hand slot of the person card
};

// Let go short of the table, the card goes home with a sound and the panel shakes; the second try lands.
TEST_F(PersonStep, TheCardTakesTheDragAsSoonAsThePanelInvitesItAndAMissIsNotSilent) {
    gameManager& m = f.manager();
    EXPECT_TRUE(testState(m).flagPlaying) << "the panel shows while the table takes no drop";

    // Let go over the hand: home it goes, and the player is told.
    auto box = f.panel(5).findChild("box");
    const glm::vec3 rest = box->transform().localPosition;
    const glm::vec2 from = f.screenOf(m.cardsPlayer[person]);
    f.platform.touches.down(from);
    f.frames(3);
    f.slide(from, from + glm::vec2(200.0f, 60.0f));
    f.platform.touches.up();
    f.frames(1);
    ASSERT_TRUE(m.audio() && m.audio()->missSound);
    EXPECT_TRUE(m.audio()->missSound->isPlaying()) << "a missed drop is silent";
    bool shook = false;
    for (int i = 0; i < 20; ++i, f.frames(1)) shook = shook || box->transform().localPosition.x != rest.x;
    EXPECT_TRUE(shook) << "the panel did not shake";
    f.frames(40);
    EXPECT_EQ(box->transform().localPosition, rest) << "the panel came back to rest";
    EXPECT_FALSE(m.cardPersonMy);
    EXPECT_TRUE(f.tutorial().panelShown(5));

    // The second try, onto the table.
    f.frames(30);
    f.drag(f.screenOf(m.cardsPlayer[person]), {f.screenOf(m.targetPerson)});
    EXPECT_TRUE(m.cardPersonMy);
}

// Right from the frame panel 5 shows.
TEST_F(PersonStep, TheFirstFrameOfThePanelAlreadyTakesTheDrag) {
    gameManager& m = f.manager();
    f.drag(f.screenOf(m.cardsPlayer[person]), {f.screenOf(m.targetPerson)});
    EXPECT_TRUE(m.cardPersonMy);
}

}  // namespace
}  // namespace game
