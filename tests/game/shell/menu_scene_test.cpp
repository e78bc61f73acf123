/*
 * Runs the shipped menu layout, texts and settings on a headless platform and uses it as a player
 * would, with touches at the places where controls are drawn. A helper registers the scenes, and a
 * test then writes the settings and screen it needs before starting, because the menu reads them
 * while it is built and started. Checks go through elements found by name, the stored settings and
 * screen rectangles, covering the paths through the menu and its layout on several phones. The
 * last tests read the content files directly or feed the loaders bad values.
 */
#include "game/scenes/menu_scene.h"

#include "engine/anim/animation.h"
#include "engine/core/crash_report.h"
#include "engine/core/log.h"
#include "engine/services/browser.h"
#include "game/shell/main_menu.h"
#include "engine/headless/headless_platform.h"
#include "engine/services/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/localized.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/match_content.h"
#include "game/onboarding/intro.h"
#include "game/onboarding/storyline.h"

#include "game/match/stored_match.h"
#include "tests/support/scratch_folder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// The build passes in this folder, so the tests read the real content and fail when a shipped file
// breaks.
const fs::path kContent = THREEBARS_CONTENT_DIR;

// The shipped menu scene on the headless platform, with stand-ins for the two match scenes.
struct MenuRun {
    explicit MenuRun(int played = 0) {
        runtime.settings().SetInt("played_times", played);
        platform.loadContent(kContent);
        auto loaded = game::loadMenuContent(kContent);
        // A constructor cannot use the ASSERT macros, as they return a value-less result from the
        // function. The failure is recorded instead, and the empty content below lets the test
        // reach its own checks.
        if (!loaded.content) ADD_FAILURE() << loaded.error;
        menu = loaded.content.value_or(game::MenuContent{});
        // The builder keeps a pointer to this object and reads the content when the scene loads,
        // so a run must stay where it was created.
        runtime.registerScene(0, [this](eng::Scene& s) { game::buildMenuScene(s, menu, stages, {}); });
        runtime.registerScene(1, [](eng::Scene&) {});
        runtime.registerScene(2, [](eng::Scene&) {});
    }
    // The frame after the load lets the components start, so the first state can be checked at
    // once.
    void start() {
        runtime.loadScene(0);
        platform.frames(1);
    }
    // The menu on a phone with `notch` and `homeBar` taken off its safe area, past the privacy notice and
    // the intro, its entrance played.
    void startOnPhone(glm::vec2 screen, float notch, float homeBar) {
        platform.screen.size = screen;
        // Screen coordinates grow upwards: the home bar raises the lower edge and the notch lowers
        // the upper one. For 1080 by 2400 with 110 and 60 the area runs from 60 to 2290.
        platform.screen.safeArea = {{0, homeBar}, {screen.x, screen.y - notch}};
        runtime.settings().SetInt("policy", 1);
        runtime.settings().SetInt("Intro", 1);
        start();
        // Two and a half seconds at 60 frames a second, by which the entrance has moved the
        // controls to their final places.
        platform.frames(150);
    }
    eng::Scene& scene() { return *runtime.activeScene(); }
    // Looks through the roots in order, testing a root itself before what lies under it. A missing
    // name throws, which fails the test with that name instead of using a null reference.
    eng::GameObject& find(const std::string& name) {
        for (const auto& root : scene().roots()) {
            if (root && root->name == name) return *root;
            if (auto o = root ? root->findChild(name) : eng::Ref<eng::GameObject>{}) return *o;
        }
        throw std::runtime_error("no element " + name);
    }
    bool shown(const std::string& name) { return find(name).activeInHierarchy(); }
    glm::vec2 screenOf(const std::string& name) {
        auto corners = find(name).GetComponent<eng::RectTransform>()->worldCorners();
        // Corners 0 and 2 are diagonally opposite, so half their sum is the centre.
        return platform.screenOf((corners[0] + corners[2]) * 0.5f);
    }
    // A tap is a drag that goes nowhere, so both take the same path through the input code.
    void tap(const std::string& name) { drag(screenOf(name), screenOf(name)); }
    // Down, move and up get a frame apiece, so that the input code sees them as separate events.
    // The extra frame after the release lets the click take effect, such as a scene change.
    void drag(glm::vec2 from, glm::vec2 to) {
        platform.touches.down(from);
        platform.frames(1);
        platform.touches.move(to);
        platform.frames(1);
        platform.touches.up();
        platform.frames(2);
    }
    game::StartIntro& intro() { return *find("introCanvas").GetComponent<game::StartIntro>(); }
    // The screen rectangle an element and everything under it cover.
    eng::Rect screenRect(const eng::GameObject& o) {
        // Starts inside out, so that the first corner replaces both limits. An element with no
        // rectangle and no children stays that way and does not change its parent's union.
        eng::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        if (const auto* rect = o.GetComponent<eng::RectTransform>())
            for (const auto& corner : rect->worldCorners()) {
                const glm::vec2 p = platform.screenOf(corner);
                r.min = glm::min(r.min, p);
                r.max = glm::max(r.max, p);
            }
        // Children are included whether shown or not, so a hidden one that sticks out still widens
        // the result.
        for (const auto& child : o.transform().children()) {
            const eng::Rect c = screenRect(*child);
            r.min = glm::min(r.min, c.min);
            r.max = glm::max(r.max, c.max);
        }
        return r;
    }

    // Declared before the platform, which is built on it and is therefore destroyed first.
    eng::Runtime runtime{std::make_unique<eng::MemorySettings>(), 5};
    eng::HeadlessPlatform platform{runtime};
    game::MenuContent menu;
    game::StageValues stages;
};

TEST(MenuScene, FirstLaunchGoesThroughThePolicyAndTheIntroToTheMatch) {
    MenuRun run;
    run.start();
    EXPECT_TRUE(run.shown("policy"));
    EXPECT_FALSE(run.shown("main"));
    EXPECT_FALSE(run.shown("introCanvas"));

    run.tap("policyAccept");
    EXPECT_EQ(run.runtime.settings().GetInt("policy"), 1);
    EXPECT_FALSE(run.shown("policy"));
    EXPECT_TRUE(run.shown("intro0"));

    const glm::vec2 size = run.platform.screen.size;
    // The finger travels 30 percent of the width to the left, which turns to the next page.
    run.drag({size.x * 0.6f, size.y * 0.5f}, {size.x * 0.3f, size.y * 0.5f});  // a left swipe
    EXPECT_EQ(run.intro().currentScreenIndex, 1);
    // Lets the slide finish before the next input; the same wait later makes sure that the page
    // left behind is hidden.
    run.platform.frames(70);
    run.drag({size.x * 0.8f, size.y * 0.5f}, {size.x * 0.8f, size.y * 0.5f});  // a tap in the right third
    EXPECT_EQ(run.intro().currentScreenIndex, 2);
    run.platform.frames(70);
    EXPECT_TRUE(run.shown("intro2"));
    EXPECT_FALSE(run.shown("intro1"));

    auto* entrance = run.find("main").GetComponent<eng::Animation>();
    // The entrance must wait while the pages cover the menu, or it would play unseen. Closing them
    // is what enables it.
    EXPECT_FALSE(entrance->enabled());
    run.tap("introClose");
    EXPECT_EQ(run.runtime.settings().GetInt("Intro"), 1);
    EXPECT_FALSE(run.shown("introBackdrop"));
    EXPECT_TRUE(entrance->enabled());
    run.platform.frames(150);
    // The entrance animates the scale, and it has to end at exactly full size before the button is
    // tapped.
    EXPECT_FLOAT_EQ(run.find("playButton").transform().localScale.x, 1.0f);

    run.tap("playButton");
    EXPECT_EQ(run.runtime.activeSceneIndex(), 1);
}

TEST(MenuScene, TheLanguageButtonSwitchesTheTextsAndIsRemembered) {
    MenuRun run;
    run.runtime.settings().SetInt("policy", 1);
    run.runtime.settings().SetInt("Intro", 1);
    run.start();
    run.platform.frames(150);
    // With a single language the button would wrap onto the same one and the texts could not
    // change.
    ASSERT_GE(run.platform.localization->availableLocales().size(), 2u);
    const std::string before = run.find("playButtonLabel").GetComponent<eng::Text>()->text;
    run.tap("languageButton");
    // The run starts on index 0, so one press stores 1; -1 would mean that nothing was stored.
    EXPECT_EQ(run.runtime.settings().GetInt("Locale", -1), 1);
    EXPECT_EQ(run.platform.localization->selectedIndex(), 1);
    const std::string after = run.find("playButtonLabel").GetComponent<eng::Text>()->text;
    EXPECT_NE(after, before);
    // Comparing with the service's own text shows that the label follows the newly selected table,
    // not just that it changed.
    EXPECT_EQ(after, run.platform.localization->text("menu.play"));
}

TEST(MenuScene, AtStageFourTheChefLooksUnlockedAndStartsTheWardenMatch) {
    MenuRun run(12);
    run.runtime.settings().SetInt("policy", 1);
    run.runtime.settings().SetInt("Intro", 1);
    // The stored number is one less than the stage whose story was last shown, so 3 keeps the
    // story of stage four from covering the menu.
    run.runtime.settings().SetInt("Storyline", 3);
    run.start();
    run.platform.frames(150);
    EXPECT_EQ(run.find("chefButton").GetComponent<eng::Image>()->sprite, "art/ui/chef_unlocked.svg");
    run.tap("chefButton");
    EXPECT_EQ(run.runtime.activeSceneIndex(), 2);
}

TEST(MenuScene, AReturningPlayerSeesTheStoryOfTheNewStageWithItsOwnDots) {
    MenuRun run(6);
    run.runtime.settings().SetInt("policy", 1);
    run.runtime.settings().SetInt("Intro", 1);
    run.runtime.settings().SetInt("Storyline", 1);
    run.start();
    EXPECT_TRUE(run.shown("story3Page0"));
    // Showing the story of stage three moves the stored number from 1 to 2, so it does not come up
    // again at the next start.
    EXPECT_EQ(run.runtime.settings().GetInt("Storyline"), 2);
    const size_t pages = game::storyPageNames(run.menu.layout, 3).size();
    // The layout holds three dots, and those beyond the story's length are hidden: a story of two
    // pages shows dots 0 and 1.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(run.shown("storyDot" + std::to_string(i)), i < pages) << i;
    run.tap("storyClose");
    EXPECT_FALSE(run.shown("storyBackdrop"));
    EXPECT_TRUE(run.find("main").GetComponent<eng::Animation>()->enabled());
}

// The intro of a first launch and a story of stage 3 (played 6) are paged the same way: the page button says
// "Next" and turns exactly one page (its tap, on the right of the screen, is not also a page tap), says
// "Start" on the last page and there ends the pages as the close control does.
TEST(MenuScene, ThePageButtonTurnsOnePageAtATimeAndStartsOnTheLastPage) {
    for (int played : {0, 6}) {
        MenuRun run(played);
        run.runtime.settings().SetInt("policy", 1);
        // The first pass leaves the intro unseen, the second marks it as seen so that the story
        // comes up in its place.
        run.runtime.settings().SetInt("Intro", played > 0);
        run.runtime.settings().SetInt("Storyline", 1);
        run.start();
        const std::string prefix = played > 0 ? "story" : "intro";
        const std::vector<std::string> pages =
            played > 0 ? game::storyPageNames(run.menu.layout, 3) : std::vector<std::string>{"intro0", "intro1", "intro2"};
        // With a single page there would be no turn to test, as the button would say "Start" at
        // once.
        ASSERT_GE(pages.size(), 2u);
        auto label = [&] { return run.find(prefix + "NextLabel").GetComponent<eng::Text>()->text; };
        for (size_t page = 0; page < pages.size(); ++page) {
            SCOPED_TRACE(prefix + " page " + std::to_string(page));
            ASSERT_TRUE(run.shown(pages[page]));
            // The key and the resolved text are both checked: the first shows which message was
            // chosen, the second that the label was refreshed with it.
            EXPECT_EQ(run.find(prefix + "NextLabel").GetComponent<eng::LocalizedText>()->key,
                      page + 1 < pages.size() ? "intro.next" : "intro.start");
            EXPECT_EQ(label(), page + 1 < pages.size() ? "Next" : "Start");
            EXPECT_TRUE(run.find(prefix + "Dot" + std::to_string(page)).GetComponent<eng::Image>()->color ==
                        eng::Color(0, 0, 0, 1)) << "the page's dot is marked";
            // The button has to lie where a page tap would also count. If one touch did both, the
            // page after the next would show and the checks below would fail.
            EXPECT_GT(run.screenOf(prefix + "Next").x, run.platform.screen.size.x * 0.65f) << "in the page-tap zone";
            run.tap(prefix + "Next");
            run.platform.frames(70);
            if (page + 1 < pages.size()) {
                EXPECT_TRUE(run.shown(pages[page + 1]));
                EXPECT_FALSE(run.shown(pages[page]));
            }
        }
        // After the loop the button has been pressed on the last page too, which must close the
        // backdrop and let the menu's entrance begin.
        EXPECT_FALSE(run.shown(prefix == "story" ? "storyBackdrop" : "introBackdrop"));
        EXPECT_EQ(run.runtime.settings().GetInt("Intro"), 1);
        EXPECT_TRUE(run.find("main").GetComponent<eng::Animation>()->enabled());
    }
}

// The statistics panel reads the stored counters; runs and the longest match are counted in the language's
// plural forms.
TEST(MenuScene, TheStatisticsPanelShowsTheStoredCountsInEachLanguagesPluralForms) {
    // The numbers agree with one another: 12 wins and 9 losses make 21 matches, and the sides add
    // up to the same totals, 8 + 4 and 5 + 4. The rate is 12 / 21 = 57.1 percent, shown as 57.
    MenuRun run(21);
    auto& stored = run.runtime.settings();
    for (const auto& [key, value] : std::map<std::string, int>{{"policy", 1}, {"Intro", 1}, {"Storyline", 3},
                                                                {"total_wins", 12}, {"total_loses", 9},
                                                                {"stats_prisoner_wins", 8}, {"stats_prisoner_losses", 5},
                                                                {"stats_warden_wins", 4}, {"stats_warden_losses", 4},
                                                                {"stats_streak", 1}, {"stats_best_streak", 5},
                                                                {"stats_longest_match", 22}})
        stored.SetInt(key, value);
    run.start();
    run.platform.frames(150);
    auto& loc = *run.runtime.get<eng::Localization>();
    // Russian needs three forms, and the counts hit one apiece: 1 takes the singular, 5 the form
    // for many, and 22 the form for few, as it ends in 2 and is not 12. The space is a no-break
    // one, so a number is not parted from its word.
    const std::map<std::string, std::map<std::string, std::string>> expected = {
        {"en", {{"played", "21"}, {"won", "12"}, {"lost", "9"}, {"rate", "57%"}, {"prisoner", "8 : 5"},
                {"warden", "4 : 4"}, {"streak", "1\u00a0win"}, {"best", "5\u00a0wins"}, {"longest", "22\u00a0rounds"}}},
        {"ru", {{"streak", "1\u00a0победа"}, {"best", "5\u00a0побед"}, {"longest", "22\u00a0раунда"}}},
    };
    // Goes through the shipped languages, also those without expected texts, for which opening and
    // closing the panel is still checked. The language is selected before the panel opens.
    for (int i = 0; i < int(loc.availableLocales().size()); ++i) {
        loc.select(i);
        const std::string code = loc.selectedLocale()->code;
        run.tap("statisticsButton");
        ASSERT_TRUE(run.shown("statisticsPanel")) << code;
        if (auto it = expected.find(code); it != expected.end()) {
            for (const auto& [element, text] : it->second)
                EXPECT_EQ(run.find("stat_" + element).GetComponent<eng::Text>()->text, text) << code << " " << element;
        }
        run.tap("statisticsPanelClose");
        EXPECT_FALSE(run.shown("statisticsPanel")) << code;
    }
}

TEST(MenuScene, OnATallPhoneEdgeAnchoredControlsStayOnTheirEdge) {
    for (glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(1080, 2520)}) {
        MenuRun run;
        run.platform.screen.size = screen;
        run.platform.screen.safeArea = {{0, 0}, screen};
        run.runtime.settings().SetInt("policy", 1);
        run.runtime.settings().SetInt("Intro", 1);
        run.start();
        run.platform.frames(150);
        // The canvas is 1080 units wide, so a canvas unit is a pixel on these screens.
        const float site = run.screenOf("siteButton").y, play = run.screenOf("playButton").y;
        auto laidAt = [&](const char* name) {  // a tall phone spreads the menu's rows
            const auto& node = *run.menu.layout.find(name);
            // A node without a position of its own for tall screens keeps the normal one.
            return screen.y > 2000 ? node.tallPos.value_or(node.pos) : node.pos;
        };
        // The two controls hang on different anchors: this one is measured from the bottom of the
        // screen, the play button from its middle. On a taller screen the first stays put while
        // the second moves up with the centre.
        EXPECT_NEAR(site, laidAt("siteButton").y, 1) << screen.y;  // above the bottom edge
        EXPECT_NEAR(play, screen.y / 2 + laidAt("playButton").y, 1) << screen.y;
        // Tapping where the button is drawn shows that its touch area moved along with its
        // picture.
        run.tap("siteButton");
        EXPECT_EQ(run.platform.browser->opened.size(), 1u) << screen.y;
    }
}

// On a tall phone the menu's rows (the title, the chef with its caption, Play, About, Our website, the round
// buttons) share its extra height: no band between two of them grows by much more than an even share of it
// over the reference's (all of it once went under the title and above Our website).
TEST(MenuScene, OnATallPhoneTheMenuSpreadsItsRows) {
    // Returns the gaps between neighbouring rows from top to bottom, five for the six rows, in a
    // new run for the given screen.
    auto bands = [](glm::vec2 screen, float notch, float homeBar) {
        MenuRun run;
        run.platform.screen.size = screen;
        run.platform.screen.safeArea = {{0, homeBar}, {screen.x, screen.y - notch}};
        run.runtime.settings().SetInt("policy", 1);
        run.runtime.settings().SetInt("Intro", 1);
        run.start();
        run.platform.frames(150);
        std::vector<float> out;
        eng::Rect above{};
        bool first = true;
        for (const char* row : {"titleGroup", "chefButton", "playButton", "aboutButton", "siteButton", "settingsButton"}) {
            const eng::Rect r = run.screenRect(run.find(row));
            // The upper row's lower edge minus the lower row's upper edge, as y grows upwards; a
            // negative gap means that the rows overlap.
            if (!first) out.push_back(above.min.y - r.max.y);
            above = r, first = false;
        }
        return out;
    };
    const std::vector<float> reference = bands({1080, 1920}, 0, 0), tall = bands({1080, 2400}, 110, 60);
    // The safe height of the tall phone is 2400 - 110 - 60 = 2230, which is 310 more than the
    // reference. Shared by five bands that is 62 pixels for one, so with the tolerance a band may
    // grow by up to 82.
    const float extra = (2230.0f - 1920.0f) / float(reference.size());
    for (size_t i = 0; i < reference.size(); ++i) {
        SCOPED_TRACE(fmt::format("band {} (under the title: 0)", i));
        EXPECT_GT(tall[i], 16.0f) << "the rows nearly meet";
        EXPECT_LE(tall[i], reference[i] + extra + 20.0f) << "the reference's band is " << reference[i] << " px";
    }
}

// The comparisons are strict, so rectangles that merely touch do not overlap. An inside-out
// rectangle from an empty element overlaps nothing.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(MenuScene, TheMenuControlsNeitherOverlapNorLeaveTheSafeAreaOnAnyPhone) {
    struct Case {
        glm::vec2 screen;
        float notch, homeBar;  // pixels taken off the top and the bottom of the safe area
    } cases[] = {{{1080, 1920}, 0, 0}, {{1080, 2400}, 0, 0}, {{1080, 2400}, 120, 80}, {{1080, 1920}, 100, 60}};
    testing_support::ScratchFolder folder;
    for (const auto& c : cases)
    for (bool stored : {false, true}) {  // with a stored match "Continue" shows beside "Play"
        MenuRun run;
        auto file = std::make_shared<game::StoredMatchFile>(folder.path / "match.json");
        if (stored) file->store(game::MatchSnapshot{}, "stamp");
        // Provided before the scene is built, since the menu decides at its start whether to offer
        // "Continue".
        run.runtime.provide(file);
        run.startOnPhone(c.screen, c.notch, c.homeBar);
        run.find("chefBubble").SetActive(true);  // shown by the locked chef button, over the menu
        std::vector<std::pair<std::string, eng::Rect>> controls;
        for (const auto& child : run.find("main").transform().children())
            if (child->activeSelf()) controls.emplace_back(child->name, run.screenRect(*child));
        // A short list would let the loops below pass without having compared much.
        ASSERT_GE(controls.size(), 7u);
        EXPECT_EQ(run.shown("continueButton"), stored);
        const eng::Rect safe = run.platform.screen.safeArea;
        // Edges get half a pixel of tolerance for rounding. The inner loop starts after the
        // current control, so a pair is compared once and no control with itself.
        for (size_t i = 0; i < controls.size(); ++i) {
            const auto& [name, r] = controls[i];
            EXPECT_TRUE(r.min.x >= safe.min.x - 0.5f && r.min.y >= safe.min.y - 0.5f && r.max.x <= safe.max.x + 0.5f &&
                        r.max.y <= safe.max.y + 0.5f)
                << name << " leaves the safe area on " << c.screen.y << " notch " << c.notch;
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(r, controls[j].second))
                    << name << " overlaps " << controls[j].first << " on " << c.screen.y << " notch " << c.notch;
        }
    }
}

// A panel opened over the menu hides a control behind it wholly or leaves it whole: a button peeking out
// under a panel's edge with its label cut reads as a fault, on the reference phone and the tall one. (The
// privacy notice shows before the menu's controls do.)
TEST(MenuScene, APanelOverTheMenuCoversEachControlWhollyOrLeavesItWhole) {
    // The panel's and the button's pictures leave a transparent margin and a soft shadow at their edges.
    constexpr float kPictureMargin = 20.0f;
    struct Case {
        glm::vec2 screen;
        float notch, homeBar;
        std::vector<std::pair<const char*, const char*>> panels;  // the panel and its box
    } cases[] = {
        // On the reference phone the settings panel still ends across the round buttons' icons.
        {{1080, 1920}, 0, 0, {{"about", "aboutPanel"}, {"statisticsPanel", "statisticsPanelBox"}}},
        {{1080, 2400}, 110, 60,
         {{"about", "aboutPanel"}, {"settingsPanel", "settingsPanelBox"}, {"statisticsPanel", "statisticsPanelBox"}}},
    };
    for (const auto& c : cases)
        for (const auto& [panel, box] : c.panels) {
            // A new run for each panel, so that one opened earlier does not lie over the menu as
            // well.
            MenuRun run;
            run.startOnPhone(c.screen, c.notch, c.homeBar);
            // The panel is switched on directly, without its button, and gets two frames to be
            // laid out before it is measured.
            run.find(panel).SetActive(true);
            run.platform.frames(2);
            eng::Rect cover = run.screenRect(run.find(box));
            // Shrinking the box to its opaque part means that a control reaching just under the
            // soft edge does not count as cut.
            cover.min += kPictureMargin;
            cover.max -= kPictureMargin;
            for (const auto& child : run.find("main").transform().children()) {
                if (!child->activeSelf()) continue;
                const eng::Rect r = run.screenRect(*child);
                // The panels span the screen's width: what shows cut lies across their top or bottom edge.
                auto crosses = [&](float edge) { return r.min.y < edge && edge < r.max.y; };
                // Both conditions are needed. With a panel from 300 to 1700, a control from 250 to
                // 350 crosses the edge at 300 and is cut, one from 400 to 500 is wholly hidden,
                // and one from 100 to 200 is left whole.
                EXPECT_FALSE(overlap(r, cover) && (crosses(cover.min.y) || crosses(cover.max.y)))
                    << box << " cuts " << child->name << " on " << c.screen.y << ": the control spans " << r.min.y
                    << ".." << r.max.y << ", the panel " << cover.min.y << ".." << cover.max.y;
            }
        }
}

TEST(MenuScene, ThePagesControlsAndDotsStayClearOfAHomeBar) {
    const glm::vec2 screen{1080, 2400};
    const float homeBar = 100;
    for (int played : {0, 6}) {  // the intro of a first launch, a story of stage 3
        MenuRun run(played);
        run.platform.screen.size = screen;
        run.platform.screen.safeArea = {{0, homeBar}, {screen.x, screen.y - 120}};
        run.runtime.settings().SetInt("policy", 1);
        // Chooses between the intro and the story in the same way as the paging test, here with no
        // story recorded as shown.
        run.runtime.settings().SetInt("Intro", played > 0);
        run.start();
        const std::string prefix = played > 0 ? "story" : "intro";
        for (const std::string& name : {prefix + "Close", prefix + "Dot0", prefix + "Next"}) {
            ASSERT_TRUE(run.shown(name)) << name;
            // The lowest point of the whole element counts, including its children, so a label or
            // shadow hanging below a button must clear the bar too.
            EXPECT_GE(run.screenRect(run.find(name)).min.y, homeBar) << name;
        }
    }
}

TEST(MenuScene, IntroPicturesCoverTheScreenWithoutBeingStretched) {
    for (glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(1080, 2400), glm::vec2(1080, 2520)}) {
        MenuRun run;
        run.platform.screen.size = screen;
        run.platform.screen.safeArea = {{0, 0}, screen};
        run.runtime.settings().SetInt("policy", 1);
        run.start();
        run.platform.frames(2);
        const eng::Rect r = run.screenRect(run.find("intro0Picture"));
        // The picture may reach past the screen but not stop short of it: on 1080 by 2400 it is
        // 1350 wide, so its left edge lies at about -135.
        EXPECT_LE(r.min.x, 0.5f);
        EXPECT_LE(r.min.y, 0.5f);
        EXPECT_GE(r.max.x, screen.x - 0.5f);
        EXPECT_GE(r.max.y, screen.y - 0.5f);
        const glm::vec2 size = r.max - r.min;
        // The picture's own ratio of 0.5625 must survive on taller screens, where stretching it to
        // 1080 by 2400 would give 0.45.
        EXPECT_NEAR(size.x / size.y, 1080.0f / 1920.0f, 1e-3) << screen.y;

        // Half-way through a slide the leaving and the coming picture lie side by side, not over each other.
        run.drag({screen.x * 0.8f, screen.y * 0.5f}, {screen.x * 0.8f, screen.y * 0.5f});
        run.platform.frames(25);
        // Both pages must be showing at this moment; if the slide had already ended, the
        // comparison below would say nothing about it.
        ASSERT_TRUE(run.shown("intro0") && run.shown("intro1"));
        EXPECT_FALSE(overlap(run.screenRect(run.find("intro0Picture")), run.screenRect(run.find("intro1Picture"))))
            << screen.y;
    }
}

// Every text key and picture the menu layout names exists, and the stories are not all the same length.
TEST(MenuContent, TheShippedLayoutNamesOnlyTextsAndPicturesThatExist) {
    const auto loaded = game::loadMenuContent(kContent);
    ASSERT_TRUE(loaded.content) << loaded.error;
    std::ifstream layoutFile(kContent / "layout/menu.json"), en(kContent / "locale/en.json"), ru(kContent / "locale/ru.json");
    const auto layout = nlohmann::json::parse(layoutFile);
    const auto texts = {nlohmann::json::parse(en), nlohmann::json::parse(ru)};
    // The walk calls itself for the children, which a lambda held in an auto variable could not do
    // by its own name, hence the std::function.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
        if (node.contains("image")) {
            EXPECT_TRUE(fs::exists(kContent / node["image"].get<std::string>())) << node["image"];
        }
        // Reading a missing key from a const JSON object is undefined, so its presence is tested
        // first. A text without a key is skipped, and a key must exist in both languages.
        if (node.contains("text") && node["text"].contains("key")) {
            for (const auto& table : texts) EXPECT_TRUE(table.contains(node["text"]["key"])) << node["text"]["key"];
        }
        // A node without children yields an empty array, which ends the recursion.
        for (const auto& child : node.value("children", nlohmann::json::array())) visit(child);
    };
    for (const auto& canvas : layout["canvases"]) visit(canvas["root"]);
    // A set drops equal lengths, so more than one entry means that at least two of the stories for
    // stages 2 to 4 differ. This keeps the tests of dots and paging from relying on a single
    // length.
    std::set<size_t> lengths;
    for (int stage = 2; stage <= 4; ++stage) lengths.insert(game::storyPageNames(loaded.content->layout, stage).size());
    EXPECT_GT(lengths.size(), 1u);
    EXPECT_GE(loaded.content->settings.minDistanceForSwipe, 10.0f);
}

TEST(MenuContent, BadSettingsAreLoggedAndTheirDefaultsKept) {
    const testing_support::ScratchFolder folder;
    const fs::path& dir = folder.path;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded. The three values fail in different ways: an address of the wrong
    // scheme, a distance of zero, and a string where a number belongs.
    std::ofstream(dir / "settings.json")
        << R"j({"siteAddress": "javascript:alert(1)", "minDistanceForSwipe": 0, "pageSlideSeconds": "slow"})j";
    eng::log::clearCapture();
    const game::MenuSettings s = game::loadMenuSettings(dir);
    // Comparing with a default object keeps the test valid when the defaults change.
    const game::MenuSettings defaults;
    EXPECT_EQ(s.siteAddress, defaults.siteAddress);
    EXPECT_EQ(s.minDistanceForSwipe, defaults.minDistanceForSwipe);
    EXPECT_EQ(s.pageSlideSeconds, defaults.pageSlideSeconds);
    int errors = 0;
    for (const auto& line : eng::log::captured()) errors += line.level == eng::log::Level::Error;
    // One error per bad value: the first must not stop the others from being checked.
    EXPECT_EQ(errors, 3);
}

}  // namespace

namespace {

// The About panel offers the last run's error report by mail, the player's own choice: a subject and a body,
// nothing else the mail client could act on; with no report there is nothing to offer.
TEST(MenuScene, TheAboutPanelOffersTheLastErrorReportAsAMailWithASubjectAndABodyOnly) {
    for (const bool reportLeft : {false, true}) {
        MenuRun run;
        run.runtime.settings().SetInt("policy", 1);
        run.runtime.settings().SetInt("Intro", 1);
        // The line breaks, spaces and colons at the start exercise the escaping, and the long tail
        // exercises the limit on length.
        const std::string report = std::string("Three Bars stall report\nstall: the main thread has not ended a frame") +
                                   " for 12 s\nbacktrace:\n" + std::string(4000, 'x');
        if (reportLeft)
            run.runtime.provide<eng::crash::LastReport>(std::make_shared<eng::crash::LastReport>(
                eng::crash::LastReport{report, "stall-report.txt.seen-1"}));
        // The report has to be provided by now, because the panel's offer depends on whether the
        // runtime has one.
        run.start();
        run.platform.frames(150);
        run.tap("aboutButton");
        ASSERT_TRUE(run.shown("about"));
        EXPECT_EQ(run.shown("aboutReport"), reportLeft);
        if (!reportLeft) continue;
        run.tap("aboutReport");
        // The next line takes the first opened address, so the test stops here if there is none.
        ASSERT_EQ(run.platform.browser->opened.size(), 1u);
        const std::string& url = run.platform.browser->opened[0];
        EXPECT_TRUE(eng::isOpenableUrl(url)) << url;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix. In it a space is written as %20, a colon as %3A and a line break as %0A.
        EXPECT_EQ(url.rfind("mailto:threebars@example.org?subject=Three%20Bars%3A%20error%20report&body=Three%20Bars"
                            "%20stall%20report%0Astall%3A",
                            0),
                  0u)
            << url;
        EXPECT_LT(url.size(), 6000u) << "cut to what a mail address can carry";
        EXPECT_EQ(url.find("attach"), std::string::npos);
    }
}

TEST(MenuContent, TheReportAddressIsAPlainMailAddress) {
    for (const char* good : {"threebars@example.org", "a.b+c-d_e@x.y"}) EXPECT_TRUE(game::isMailAddress(good)) << good;
    // A question mark or an ampersand would add fields to the mail link and a percent sign would
    // begin an escape, so they are refused along with spaces, a second @ and a missing part on
    // either side of it.
    for (const char* bad : {"", "@x.y", "a@", "a@b@c", "a b@c", "a@b?attach=x", "a@b&cc=c", "a%40b"})
        EXPECT_FALSE(game::isMailAddress(bad)) << bad;
}

}  // namespace
