// The guided first match on both phone shapes and in both languages: no box of the guide covers what it
// asks the player to read (the event card and its enlarged copy, the bot's bubble and card), and every box
// lies on the screen.
#include "../match_fixture.h"
#include "../phone_shapes.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include "game/shell/audio.h"

#include <fmt/format.h>

#include <functional>
#include <string>

namespace game {
namespace {

struct GuideOnPhone : MatchFixture {
    GuideOnPhone(int scene, const Phone& phone, int locale) : MatchFixture({}, 5, phoneScreen(phone)) {
        EXPECT_TRUE(platform.loadContent(THREEBARS_CONTENT_DIR));
        EXPECT_TRUE(platform.localization->select(locale));
        load(scene);
    }

    // The object's rectangle on the screen, in pixels, with its children's.
    eng::Rect box(const eng::GameObject& o, bool withChildren = false) {
        eng::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        auto add = [&](const eng::RectTransform& rt) {
            for (const auto& corner : rt.worldCorners()) {
                const glm::vec2 s = platform.screenOf(corner);
                r.min = glm::min(r.min, s);
                r.max = glm::max(r.max, s);
            }
        };
        if (withChildren) {
            for (auto* rt : o.GetComponentsInChildren<eng::RectTransform>(false)) add(*rt);
        } else if (auto* rt = o.GetComponent<eng::RectTransform>()) {
            add(*rt);
        }
        return r;
    }
    eng::GameObject& panel(size_t i) { return *tutorial().TutorialPanels.at(i); }
    eng::GameObject& guideBox(size_t i) {
        eng::GameObject& p = panel(i);
        auto inner = p.findChild("box");
        return inner ? *inner : p;
    }
    void waitForPanel(size_t i) {
        until([&] { return tutorial().panelShown(i); }, 30.0);
    }
    void pressButtonOf(size_t i) { tap(panel(i).findChild("button")); }
    size_t slotOf(bool person) {
        for (size_t i = 0; i < 6 && i < manager().cardsPlayer.size(); ++i) {
            auto* o = manager().cardsPlayer[i].get();
            if (!o) continue;
            if (person ? o->GetComponent<personCard>() != nullptr
                       : (o->GetComponent<card>() && o->GetComponent<card>()->enabled()))
                return i;
        }
        return 6;
    }

    // What the player is asked to read right now, by name, each with its rectangle on the screen.
    std::vector<std::pair<std::string, eng::Rect>> readable() {
        std::vector<std::pair<std::string, eng::Rect>> out;
        auto& m = manager();
        if (m.eventCard && m.eventCard->ruleText)
            out.emplace_back("the event card's rule", box(m.eventCard->ruleText->gameObject()));
        if (m.eventCard && m.eventCard->tmp) out.emplace_back("the enlarged event card", box(*m.eventCard->tmp, true));
        if (m.botTextG && m.botTextG->activeInHierarchy()) out.emplace_back("the bot's bubble", box(*m.botTextG));
        if (m.cardBot) out.emplace_back("the bot's table card", box(m.cardBot->gameObject(), true));
        return out;
    }

    void expectClearOfWhatItAsksToRead(size_t i, const char* what) {
        SCOPED_TRACE(what);
        const eng::Rect guide = box(guideBox(i));
        const eng::Rect screen{{0, 0}, platform.screen.size};
        EXPECT_TRUE(guide.min.x >= screen.min.x && guide.min.y >= screen.min.y && guide.max.x <= screen.max.x &&
                    guide.max.y <= screen.max.y)
            << "the box " << show(guide) << " leaves the screen";
        for (const auto& [name, r] : readable())
            EXPECT_FALSE(overlap(guide, r)) << "the box " << show(guide) << " covers " << name << " " << show(r);
    }
};

class GuideBoxes : public ::testing::TestWithParam<std::tuple<int, Phone, int>> {};

// Answers the guide step by step up to the person step; `look(step)` is called where a box asks to be read:
// "event" (the event card singled out), "held" (its enlarged copy shown), "answered" (the bot's answer), and
// "person" (the person card singled out).
void reachPersonStep(GuideOnPhone& f, const std::function<void(const std::string&)>& look) {
    gameManager& m = f.manager();
    f.waitForPanel(1);
    f.pressButtonOf(1);
    f.waitForPanel(2);
    f.frames(30);
    f.playByTouch(4);
    f.waitForPanel(7);
    f.pressButtonOf(7);
    f.waitForPanel(3);
    f.pressButtonOf(3);

    f.waitForPanel(4);
    ASSERT_TRUE(m.eventCard);
    look("event");
    const glm::vec2 at = f.screenOf(eng::Ref<eng::GameObject>(&m.eventCard->gameObject()));
    f.platform.touches.down(at);
    f.frames(10);
    ASSERT_TRUE(m.eventCard->tmp) << "touching the event card shows its enlarged copy";
    look("held");
    f.slide(at, {at.x, 4.0f});
    f.platform.touches.up();
    f.frames(3);

    f.waitForPanel(8);
    f.frames(30);
    ASSERT_TRUE(m.cardBot);
    ASSERT_TRUE(f.tutorial().TutorialPanel4_1->activeSelf());
    look("answered");

    const size_t stat = f.slotOf(false);
    ASSERT_LT(stat, 6u);
    f.playByTouch(stat);
    f.waitForPanel(5);
    look("person");
}

TEST_P(GuideBoxes, NeverCoverWhatTheyAskThePlayerToRead) {
    const auto& [scene, phone, locale] = GetParam();
    GuideOnPhone f(scene, phone, locale);
    reachPersonStep(f, [&](const std::string& step) {
        if (step == "event") f.expectClearOfWhatItAsksToRead(4, "the event card singled out");
        if (step == "held") f.expectClearOfWhatItAsksToRead(4, "the event card held");
        if (step == "person") {
            // The bot may be laying its card as the panel shows: it is read where it comes to rest.
            gameManager& m = f.manager();
            f.until([&] { return !m.cardBot || eng::nearlyEqual(m.cardBot->transform().position(),
                                                                 m.targetPointBot->transform().position()); },
                    5.0);
            f.expectClearOfWhatItAsksToRead(5, "the person step");
        }
        if (step != "answered") return;
        // The hint about the event's rule and the turn's panel leave the event card and the bot readable.
        SCOPED_TRACE("panel 4_1");
        const eng::Rect hint = f.box(*f.tutorial().TutorialPanel4_1);
        for (const auto& [name, r] : f.readable())
            EXPECT_FALSE(overlap(hint, r)) << "the box " << show(hint) << " covers " << name << " " << show(r);
        f.expectClearOfWhatItAsksToRead(8, "panel 8");
    });
}

INSTANTIATE_TEST_SUITE_P(BothSidesPhonesAndLanguages, GuideBoxes,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::ValuesIn(kPhones),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return fmt::format("Scene{}{}{}", std::get<0>(info.param), std::get<1>(info.param).name,
                                                std::get<2>(info.param) == 0 ? "English" : "Russian");
                         });

}  // namespace
}  // namespace game

namespace game {
namespace {

// The person step: from the frame its panel and arrow show, the person card can be dragged onto the table;
// let go short of it, the card goes home with a sound and the panel shakes.
TEST(PersonStep, TheCardTakesTheDragAsSoonAsThePanelInvitesItAndAMissIsNotSilent) {
    GuideOnPhone f(1, kPhones[0], 0);
    reachPersonStep(f, [](const std::string&) {});
    if (::testing::Test::HasFatalFailure()) return;
    gameManager& m = f.manager();
    const size_t person = f.slotOf(true);
    ASSERT_LT(person, 6u);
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
TEST(PersonStep, TheFirstFrameOfThePanelAlreadyTakesTheDrag) {
    GuideOnPhone f(1, kPhones[0], 0);
    reachPersonStep(f, [](const std::string&) {});
    if (::testing::Test::HasFatalFailure()) return;
    gameManager& m = f.manager();
    const size_t person = f.slotOf(true);
    ASSERT_LT(person, 6u);
    f.drag(f.screenOf(m.cardsPlayer[person]), {f.screenOf(m.targetPerson)});
    EXPECT_TRUE(m.cardPersonMy);
}

}  // namespace
}  // namespace game
