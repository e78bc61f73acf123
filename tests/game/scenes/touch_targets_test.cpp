// Every control a player taps, on every screen of the game, on both phone shapes, in both languages and at
// both text sizes: its hit area is at least 130×130 pixels of the 1080-wide screen (the area may reach past
// its picture), a tap anywhere in it reaches the control (nothing drawn over it, no neighbour taking a
// part), and no two hit areas of what can be tapped at the same time meet.
#include "../match_fixture.h"
#include "../phone_shapes.h"

#include "engine/input/pointer_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "game/build_stamp.h"
#include "game/scenes/match_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/match/stored_match.h"
#include "tests/support/scratch_folder.h"

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr float kLeastTarget = 130;  // pixels at 1080 wide

struct Variant {
    Phone phone;
    int locale;  // 0 English, 1 Russian
    bool largeText;
};

std::string nameOf(const Variant& v) {
    return fmt::format("{}{}{}", v.phone.name, v.locale == 0 ? "English" : "Russian", v.largeText ? "Large" : "Normal");
}

// A control as the finger meets it: its name and its hit area on the screen.
struct Target {
    eng::GameObject* object;
    std::string name;
    eng::Rect area;
};

struct TouchTargetRun : MatchFixture {
    TouchTargetRun(const Variant& v, std::map<std::string, int> stored)
        : MatchFixture(withText(std::move(stored), v), 5, phoneScreen(v.phone)) {
        EXPECT_TRUE(platform.loadContent(THREEBARS_CONTENT_DIR));
        EXPECT_TRUE(platform.localization->select(v.locale));
    }
    static std::map<std::string, int> withText(std::map<std::string, int> stored, const Variant& v) {
        stored["text_size"] = v.largeText ? 1 : 0;
        stored["Locale"] = v.locale;
        return stored;
    }
    eng::Scene& scene() { return *runtime.activeScene(); }
    eng::GameObject& named(const std::string& name) {
        for (auto* o : scene().objectsInOrder())
            if (o->name == name) return *o;
        throw std::runtime_error("no element " + name);
    }
    void tapNamed(const std::string& name, int settle = 60) {
        tap(eng::Ref<eng::GameObject>(&named(name)));
        frames(settle);
    }

    // What takes a tap at a screen point: the nearest handler of clicks up from the element under it that
    // is switched on and not held by a paused clock, as the pointer's dispatch finds it.
    eng::GameObject* takerAt(glm::vec2 screen) {
        auto* camera = eng::mainCamera(scene());
        auto hit = eng::PointerDispatcher::hitTest(scene(), screen, *camera);
        for (eng::GameObject* o = hit.get(); o; o = o->transform().parent().get())
            for (auto& c : o->components())
                if (!c->isDestroyed() && c->isActiveAndEnabled() && !c->paused() &&
                    dynamic_cast<eng::IPointerClickHandler*>(c.get()))
                    return o;
        return nullptr;
    }
    std::string under(glm::vec2 p) {
        auto hit = eng::PointerDispatcher::hitTest(scene(), p, *eng::mainCamera(scene()));
        return hit ? "(over " + label(*hit) + ")" : "";
    }
    // The rectangle `local` of the element's own units on the screen, cut to the screen.
    eng::Rect onScreen(const eng::GameObject& o, const eng::Rect& local) {
        eng::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        const glm::mat4 toWorld = o.transform().localToWorld();
        for (glm::vec2 corner : {local.min, local.max, glm::vec2(local.min.x, local.max.y), glm::vec2(local.max.x, local.min.y)}) {
            const glm::vec2 s = platform.screenOf(glm::vec3(toWorld * glm::vec4(corner, 0, 1)));
            r.min = glm::min(r.min, s);
            r.max = glm::max(r.max, s);
        }
        r.min = glm::max(r.min, glm::vec2(0));
        r.max = glm::min(r.max, platform.screen.size);
        return r;
    }
    static std::string label(const eng::GameObject& o) {
        auto parent = o.transform().parent();
        return parent ? parent->name + "/" + o.name : o.name;
    }

    // Every shown, switched-on button that takes a tap at its own centre, and the player's hand cards that
    // take the finger; the area of a button is the one its least hit size gives.
    std::vector<Target> targets() {
        std::vector<Target> out;
        for (auto* o : scene().objectsInOrder()) {
            if (!o->activeInHierarchy()) continue;
            auto* button = o->GetComponent<eng::Button>();
            auto* rt = o->GetComponent<eng::RectTransform>();
            if (!button || !rt || !button->isActiveAndEnabled() || button->paused() || !button->interactable) continue;
            const eng::Rect own = rt->rect();
            if (takerAt(onScreen(*o, own).center()) != o) continue;
            out.push_back({o, label(*o), onScreen(*o, own.grownToAtLeast(button->minHitSize))});
        }
        if (auto manager = scene().FindWithTag("manager"))
            for (size_t i = 0; i < this->manager().cardsPlayer.size(); ++i) {
                auto* o = this->manager().cardsPlayer[i].get();
                auto* rt = o ? o->GetComponent<eng::RectTransform>() : nullptr;
                if (!rt || !o->activeInHierarchy()) continue;
                const eng::Rect area = onScreen(*o, rt->rect());
                if (takerAt(area.center()) == o) out.push_back({o, fmt::format("the player's card {}", i), area});
            }
        return out;
    }

    // Checks the screen as it is now; `expected` must be among its targets.
    void check(const std::string& where, const std::set<std::string>& expected) {
        SCOPED_TRACE(where);
        const std::vector<Target> all = targets();
        std::set<std::string> found;
        for (const auto& t : all) found.insert(t.name);
        for (const auto& name : expected) EXPECT_TRUE(found.count(name)) << name << " takes no tap here";
        for (size_t i = 0; i < all.size(); ++i) {
            const Target& t = all[i];
            const glm::vec2 size = t.area.size();
            EXPECT_TRUE(size.x >= kLeastTarget - 0.5f && size.y >= kLeastTarget - 0.5f)
                << t.name << " takes the finger over " << show(t.area) << ", " << size.x << " x " << size.y
                << " pixels on the screen";
            // A tap anywhere in the area, up to its edges, reaches the control.
            const glm::vec2 lo = t.area.min + 2.0f, hi = t.area.max - 2.0f, mid = t.area.center();
            for (glm::vec2 p : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y), glm::vec2(lo.x, mid.y),
                                glm::vec2(hi.x, mid.y), glm::vec2(mid.x, lo.y), glm::vec2(mid.x, hi.y)}) {
                eng::GameObject* taker = takerAt(p);
                EXPECT_EQ(taker, t.object) << "a tap at (" << p.x << "," << p.y << ") in " << t.name << "'s area "
                                           << show(t.area) << " goes to " << (taker ? label(*taker) : "nothing") << " " << under(p);
            }
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(overlap(t.area, all[j].area))
                    << t.name << " " << show(t.area) << " and " << all[j].name << " " << show(all[j].area)
                    << " take the finger over the same place";
        }
    }
};

const std::set<std::string> kSettingsControls = {
    "settingsPanelBox/settingsPanelClose", "settingsPanelBox/musicSwitch",   "settingsPanelBox/musicDown",
    "settingsPanelBox/musicUp",            "settingsPanelBox/effectsSwitch", "settingsPanelBox/effectsDown",
    "settingsPanelBox/effectsUp",          "settingsPanelBox/vibrationChoice", "settingsPanelBox/speedChoice",
    "settingsPanelBox/textChoice",         "settingsPanelBox/tapChoice",     "settingsPanelBox/languageChoice",
    "settingsPanelBox/replayGuided"};

class TouchTargets : public ::testing::TestWithParam<Variant> {};

// The menu and what opens over it: the privacy notice and the intro of a first launch, the menu, About
// (with its report button), the settings, the statistics, the storage notice; a stored match's "Continue";
// a returning player's story.
TEST_P(TouchTargets, OnTheMenuAndItsPanels) {
    {
        TouchTargetRun f(GetParam(), {});
        f.load(kMenuSceneIndex);
        f.frames(30);
        f.check("the privacy notice", {"policyPanel/policyAccept", "policyPanel/policyAbout"});
        f.tapNamed("policyAccept", 5);
        f.check("the intro's first page", {"introBackdrop/introNext", "introBackdrop/introClose"});
        f.tapNamed("introNext", 70);
        f.tapNamed("introNext", 70);
        f.check("the intro's last page", {"introBackdrop/introNext", "introBackdrop/introClose"});
        f.tapNamed("introClose", 150);
        const std::set<std::string> menu = {"main/chefButton",     "main/playButton",     "main/aboutButton",
                                            "main/siteButton",     "main/musicButton",    "main/languageButton",
                                            "main/settingsButton", "main/statisticsButton"};
        f.check("the menu", menu);
        f.tapNamed("aboutButton");
        f.named("aboutReport").SetActive(true);  // shown when the last run left an error report
        f.check("About", {"aboutPanel/aboutClose", "aboutPanel/aboutReport"});
        f.tapNamed("aboutClose");
        f.tapNamed("settingsButton");
        f.check("the settings", kSettingsControls);
        f.tapNamed("settingsPanelClose");
        f.tapNamed("statisticsButton");
        f.check("the statistics", {"statisticsPanelBox/statisticsPanelClose"});
        f.tapNamed("statisticsPanelClose");
        f.named("storageNotice").SetActive(true);  // shown when the settings could not be stored
        f.check("the storage notice", {"storageNoticePanel/storageNoticeClose"});
    }
    {
        testing_support::ScratchFolder folder;
        TouchTargetRun f(GetParam(), {{"policy", 1}, {"Intro", 1}, {"Education", 1}});
        f.load(kMenuSceneIndex);  // the launch's check of stored files is behind us
        auto file = std::make_shared<StoredMatchFile>(folder.path / "match.json");
        file->store(MatchSnapshot{}, buildStamp());
        f.runtime.provide(file);
        f.load(kMenuSceneIndex);
        f.frames(150);
        f.check("the menu with a stored match", {"main/continueButton", "main/playButton"});
    }
    {
        TouchTargetRun f(GetParam(), {{"policy", 1}, {"Intro", 1}, {"Storyline", 1}, {"played_times", 6}});
        f.load(kMenuSceneIndex);
        f.frames(5);
        f.check("the story of a new stage", {"storyBackdrop/storyNext", "storyBackdrop/storyClose"});
    }
}

// A match of each side: the round, help, the leave question, the settings, the level-2 hint, the result.
TEST_P(TouchTargets, InTheMatchAndItsPanels) {
    for (int side : {kPrisonerSceneIndex, kWardenSceneIndex}) {
        SCOPED_TRACE(side == kPrisonerSceneIndex ? "the Prisoner's match" : "the Warden's match");
        TouchTargetRun f(GetParam(), {{"Education", 1}});
        f.load(side);
        f.until([&] { return f.manager().eventCard != nullptr && testState(f.manager()).flagPlaying; }, 5.0);
        f.frames(60);
        const std::set<std::string> hud = {"hudSafeArea/exitButton", "hudSafeArea/helpButton",
                                           "hudSafeArea/settingsButton", "the player's card 0", "the player's card 5"};
        f.check("a round", hud);
        f.tapNamed("helpButton", 30);
        f.check("help", {"panelCanvas/panelHelp"});
        f.tapNamed("panelHelp", 30);
        f.tapNamed("exitButton", 30);
        f.check("the leave question", {"panelExit/yes", "panelExit/no"});
        f.tapNamed("no", 30);
        f.tapNamed("settingsButton", 30);
        f.check("the settings in a match", kSettingsControls);
        f.tapNamed("settingsPanelClose", 30);
        f.check("a round after the panels", hud);

        f.tutorial().TutorialPanels.at(9)->SetActive(true);  // the one-time hint on a level-2 card
        f.frames(2);
        f.check("the level-2 hint", {"tutorialPanel9/button"});
        f.tutorial().TutorialPanels.at(9)->SetActive(false);

        testState(f.manager()).hpV = 0;
        testState(f.manager()).publicityV = 20;
        f.manager().CheckEndgame();
        f.frames(120);
        f.check("the result", {"resultImg/restartButton", "resultImg/menuButton"});
    }
}

// The guided first match: each panel that waits for its button, alone and with help open above it.
TEST_P(TouchTargets, InTheGuidedMatch) {
    for (int side : {kPrisonerSceneIndex, kWardenSceneIndex}) {
        SCOPED_TRACE(side == kPrisonerSceneIndex ? "the Prisoner's guided match" : "the Warden's guided match");
        TouchTargetRun f(GetParam(), {});
        f.load(side);
        StartTutorial& t = f.tutorial();
        auto panel = [&](size_t i, const char* where) {
            f.until([&] { return t.panelShown(i); }, 30.0);
            f.frames(30);
            const std::string name = "tutorialPanel" + std::to_string(i) + "/button";
            f.check(where, {name});
            f.tapNamed("helpButton", 30);
            f.check(std::string(where) + " with help", {"panelCanvas/panelHelp"});
            f.tapNamed("panelHelp", 30);
            f.tap(t.TutorialPanels[i]->findChild("button"));
        };
        panel(1, "the guide's first panel");
        f.until([&] { return t.panelShown(2); }, 30.0);
        f.frames(30);
        f.playByTouch(4);
        panel(7, "the guide's panel after the first card");
        panel(3, "the guide's respect panel");
    }
}

INSTANTIATE_TEST_SUITE_P(PhonesLanguagesTextSizes, TouchTargets,
                         ::testing::Values(Variant{kPhones[0], 0, false}, Variant{kPhones[0], 1, false},
                                           Variant{kPhones[0], 0, true}, Variant{kPhones[0], 1, true},
                                           Variant{kPhones[1], 0, false}, Variant{kPhones[1], 1, false},
                                           Variant{kPhones[1], 0, true}, Variant{kPhones[1], 1, true}),
                         [](const auto& info) { return nameOf(info.param); });

}  // namespace
}  // namespace game
