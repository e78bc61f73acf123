// The real game executable driven through its automation script, as QA and CI drive it: first launch,
// whole matches of both sides and back to the menu, a second launch, the language, repeatability, the
// rendered mode, errors.
#include "game_process.h"
#include "plain_player.h"

#include "game/resolution/match_reports.h"
#include "game/resolution/match_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <list>

namespace scenario {
namespace {

using nlohmann::json;

// The result panel shows one verdict that agrees with the bars; the counters and the analytics report one
// finished match.
void expectOneFinishedMatch(const json& end, const json& prefs, const DataDir& data, int scene) {
    ASSERT_TRUE(shows(end, "resultImg")) << end["shown"];
    const bool won = shows(end, "resWin");
    EXPECT_NE(won, shows(end, "resLose")) << end["shown"];
    const auto result = game::matchResult(end["hpV"].get<float>(), end["publicityV"].get<float>(), scene);
    ASSERT_TRUE(result) << "the bars are at no end: " << end.dump();
    EXPECT_EQ(won, result->win);

    EXPECT_EQ(prefs.value("played_times", 0), 1);
    EXPECT_EQ(prefs.value("total_wins", 0), won ? 1 : 0);
    EXPECT_EQ(prefs.value("total_loses", 0), won ? 0 : 1);

    std::vector<json> endgames;
    int botPlays = 0;
    for (const json& e : analyticsEvents(data)) {
        if (e["event"] == "Endgame") endgames.push_back(e);
        botPlays += e["event"] == "Bot played";
    }
    ASSERT_EQ(endgames.size(), 1u);
    EXPECT_EQ(endgames[0]["text"], game::endgameReport(result->text, 1));
    EXPECT_GT(botPlays, 0);
}

std::string lines(const std::vector<std::string>& commands) {
    std::string out;
    for (const auto& c : commands) out += c + "\n";
    return out;
}

TEST(FirstLaunch, PolicyThenIntroThenTheMenu) {
    DataDir data("first-launch");
    GameProcess game(headlessArgs(data, 5));
    json s = game.state();
    EXPECT_EQ(s["scene"], 0);
    EXPECT_EQ(s["shown"], json::array({"policy"})) << "only the policy shows before it is accepted";
    EXPECT_EQ(s["pressNumber"], 0);
    EXPECT_EQ(s["currentLocaleIndex"], 0);
    // The about page can be read before accepting; closing it brings the policy back.
    game.send("press policyAbout");
    EXPECT_EQ(game.state()["shown"], json::array({"about"}));
    game.send("press aboutClose");
    EXPECT_EQ(game.state()["shown"], json::array({"policy"}));

    game.send("press policyAccept");
    s = game.state();
    EXPECT_TRUE(shows(s, "main") && shows(s, "introBackdrop") && shows(s, "intro0")) << s["shown"];
    EXPECT_FALSE(shows(s, "policy"));

    // A tap on the right of the screen pages on; the close control ends the intro for good.
    game.send("touch-down 1000 960");
    game.send("touch-up");
    game.send("seconds 1.5");
    s = game.state();
    EXPECT_TRUE(shows(s, "intro1") && !shows(s, "intro0")) << s["shown"];
    game.send("press introClose");
    s = game.state();
    EXPECT_EQ(s["shown"], json::array({"main"}));
    json prefs = game.prefs();
    EXPECT_EQ(prefs["policy"], 1);
    EXPECT_EQ(prefs["Intro"], 1);
    EXPECT_EQ(prefs["launched_times"], 1);

    // Below the last stage the chef only speaks.
    game.send("seconds 3");
    game.send("press chefButton");
    s = game.state();
    EXPECT_TRUE(shows(s, "chefBubble"));
    EXPECT_EQ(s["pressNumber"], 1);
    EXPECT_EQ(s["scene"], 0);
    EXPECT_EQ(game.finish(), 0);
}

// Runs in quarter seconds until `panel` shows; fails after `maxSeconds` of game time.
json waitFor(GameProcess& game, const std::string& panel, double maxSeconds = 20) {
    json s = game.state();
    const double deadline = s.value("time", 0.0) + maxSeconds;
    while (!shows(s, panel) && s.value("time", 0.0) < deadline && !::testing::Test::HasFailure()) {
        game.send("seconds 0.25");
        s = game.state();
    }
    EXPECT_TRUE(shows(s, panel)) << panel << " did not show in " << maxSeconds << " s: " << s.dump();
    return s;
}

// The first match is guided: each panel is answered as its text asks, by its button or by finger. The
// animation speed (in percent) is set first when it is not the default.
void playTheGuidedMatch(int speedPercent) {
    DataDir data("guided-" + std::to_string(speedPercent));
    GameProcess game(headlessArgs(data, 8, {"--dt", "0.0333333"}));
    if (speedPercent != 100) game.send("set-pref animation_speed " + std::to_string(speedPercent));
    game.send("press policyAccept");
    game.send("press introClose");
    game.send("seconds 3");
    game.send("press playButton");
    json s = waitFor(game, "tutorialPanel1");
    EXPECT_EQ(s["scene"], 1);
    EXPECT_EQ(s["IsEducation"], true);
    EXPECT_EQ(s["StepEducation"], 2);

    game.send("press tutorialPanel1/button");
    s = waitFor(game, "tutorialPanel2");
    // Only the singled-out card of slot 4 can be played.
    game.send("play-card 0");
    EXPECT_TRUE(game.state()["cardMy"].is_null());
    const json singledOut = s["cardsPlayer"][4];
    game.send("play-card 4");
    s = waitFor(game, "tutorialPanel7");
    EXPECT_EQ(s["cardMy"]["cardId"], singledOut["cardId"]);

    game.send("press tutorialPanel7/button");
    waitFor(game, "tutorialPanel3");
    game.send("press tutorialPanel3/button");
    // The first round resolves with the player's card alone; then the event card is singled out.
    s = waitFor(game, "tutorialPanel4");
    EXPECT_EQ(s["StepEducation"], 10);
    EXPECT_TRUE(s["cardMy"].is_null() && s["cardBot"].is_null());
    game.send("hover eventCard");
    game.send("leave");
    // The bot answers at once, then the hand is free again.
    s = waitFor(game, "tutorialPanel8");
    EXPECT_FALSE(s["cardBot"].is_null());
    game.send("play-card " + std::to_string(firstSlotHolding(s, "stat")));
    // After that round the person card is singled out.
    s = waitFor(game, "tutorialPanel5", 30);
    const int person = firstSlotHolding(s, "person");
    ASSERT_GE(person, 0) << s["cardsPlayer"];
    game.send("drag-person " + std::to_string(person));
    game.send("until IsEducation false 30");
    s = game.state();
    EXPECT_FALSE(s["cardPersonMy"].is_null());
    EXPECT_EQ(game.prefs()["Education"], 1);

    // The rest of the first match is played as any other.
    json end = playToTheEnd(game);
    expectOneFinishedMatch(end, game.prefs(), data, 1);
    EXPECT_EQ(game.finish(), 0);
}

TEST(FirstLaunch, TheGuidedMatchFromThePolicyToTheResult) { playTheGuidedMatch(100); }

// The faster animation speeds play the guided match through to its end just the same.
class FasterAnimations : public ::testing::TestWithParam<int> {};

TEST_P(FasterAnimations, TheGuidedMatchPlaysToItsResult) { playTheGuidedMatch(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Speeds, FasterAnimations, ::testing::Values(150, 200));

// At twice the speed the autoplay player keeps the match's pace (it glances at the table and moves its finger
// by the match's clock), so the same seeds play the same matches, to the same winners in the same rounds, in
// a little over half the frames at the same frame duration. The finger's holds are whole frames, so a glance
// can fall a frame apart and draw another move: the seeds are ones where none does with the table and the
// hand laid out as shipped (any move of the hand's slots shifts the finger's path and so which seeds hold:
// with the hand widened to fill the screen 11 parts in its first match, and 3, 7, 13, 19 and 23 part too).
TEST(FasterAnimations, AutoplayAtDoubleSpeedPlaysTheSameMatchesInAboutHalfTheFrames) {
    constexpr float kDt = 0.05f;
    const std::vector<std::string> seeds = {"9", "15"};
    std::list<DataDir> folders;  // a folder is removed with its DataDir, so they never move
    std::vector<ScriptJob> jobs;
    for (const std::string& seed : seeds)
        for (int speed : {100, 200}) {
            folders.emplace_back("autoplay-" + seed + "-" + std::to_string(speed));
            const DataDir& data = folders.back();
            ScriptRun set = runScript(headlessArgs(data, 1), "set-pref animation_speed " + std::to_string(speed) + "\n");
            ASSERT_EQ(set.exitCode, 0);
            jobs.push_back({{THREEBARS_EXECUTABLE, "--headless", "--seed", seed, "--dt", "0.05", "--data-dir",
                             data.path.string(), "--autoplay", "4"},
                            ""});
        }
    std::vector<ScriptRun> runs = runSideBySide(jobs);
    for (size_t s = 0; s < seeds.size(); ++s) {
        const ScriptRun &normal = runs[2 * s], &fast = runs[2 * s + 1];
        ASSERT_EQ(normal.exitCode, 0);
        ASSERT_EQ(fast.exitCode, 0);
        ASSERT_EQ(normal.lines.size(), 5u);
        ASSERT_EQ(fast.lines.size(), 5u);
        for (size_t match = 0; match < 4; ++match) {
            const json a = json::parse(normal.lines[match]), b = json::parse(fast.lines[match]);
            SCOPED_TRACE("seed " + seeds[s] + ", match " + std::to_string(match + 1));
            EXPECT_NE(a["winner"], "none");
            EXPECT_EQ(a["winner"], b["winner"]);
            EXPECT_EQ(a["rounds"], b["rounds"]);
            // Every frame lasts kDt of game time, so the game seconds count the frames.
            const double framesNormal = a["seconds"].get<double>() / kDt, framesFast = b["seconds"].get<double>() / kDt;
            EXPECT_GE(framesFast, 0.45 * framesNormal) << a << " " << b;
            EXPECT_LE(framesFast, 0.60 * framesNormal) << a << " " << b;
        }
    }
}

// The match scenes play to a result at 30 frames a second, as on many phones; it also keeps the run short.
class WholeMatch : public ::testing::TestWithParam<int> {};

// Then the result panel leads back to the menu (restart after the Prisoner's match, the menu button after the
// Warden's), where the next match starts afresh and can be left early through the exit panel.
TEST_P(WholeMatch, EndsWithAResultStoredCountersAndAnalyticsThenLeadsBackToTheMenu) {
    const int scene = GetParam();
    DataDir data("match-" + std::to_string(scene));
    GameProcess game(headlessArgs(data, 11, {"--dt", "0.0333333"}));
    for (const auto& c : kSeasoned) game.send(c);
    game.send("scene " + std::to_string(scene));
    json s = game.state();
    ASSERT_EQ(s["scene"], scene);
    EXPECT_EQ(s["IsEducation"], false);
    json end = playToTheEnd(game);
    expectOneFinishedMatch(end, game.prefs(), data, scene);
    const bool won = shows(end, "resWin");

    // The rest of the round runs out and nothing more is counted.
    game.send("seconds 10");
    EXPECT_EQ(game.prefs().value("played_times", 0), 1);

    game.send(scene == 1 ? "press restartButton" : "press menuButton");
    game.send("frames 2");
    s = game.state();
    EXPECT_EQ(s["scene"], 0);
    // A first win reaches the second stage, whose story opens over the menu.
    EXPECT_EQ(s["stage"], won ? 2 : 1);
    EXPECT_EQ(shows(s, "storyBackdrop"), won) << s["shown"];
    if (won) game.send("press storyClose");

    game.send("seconds 3");
    game.send("press playButton");
    game.send("seconds 3");
    s = game.state();
    EXPECT_EQ(s["scene"], 1);
    EXPECT_EQ(s["flagEndgame"], false);
    EXPECT_TRUE(s["cardMy"].is_null() && s["cardBot"].is_null());
    EXPECT_FALSE(shows(s, "resultImg")) << s["shown"];

    game.send("press helpButton");
    EXPECT_TRUE(shows(game.state(), "panelHelp"));
    game.send("press panelHelp");
    EXPECT_FALSE(shows(game.state(), "panelHelp"));

    // The exit panel asks first; its yes leaves, and the unfinished match is not counted.
    game.send("press exitButton");
    s = game.state();
    EXPECT_TRUE(shows(s, "panelExit")) << s["shown"];
    game.send("press panelExit/yes");
    game.send("frames 2");
    EXPECT_EQ(game.state()["scene"], 0);
    EXPECT_EQ(game.prefs()["played_times"], 1);
    EXPECT_EQ(game.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothSides, WholeMatch, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Prisoner" : "Warden"; });

// The language codes the game ships, in the order of its language button.
std::vector<std::string> shippedLocaleCodes() {
    std::ifstream in(std::string(THREEBARS_CONTENT_DIR) + "/locale/locales.json");
    std::vector<std::string> codes;
    for (const auto& locale : json::parse(in)) codes.push_back(locale["code"]);
    return codes;
}

TEST(SecondLaunch, SkipsThePolicyAndKeepsTheChosenLanguage) {
    const std::vector<std::string> codes = shippedLocaleCodes();
    ASSERT_GE(codes.size(), 2u) << "the language button needs a second language to go to";
    DataDir data("relaunch");
    {
        GameProcess first(headlessArgs(data, 1));
        first.send("press policyAccept");
        first.send("press introClose");
        first.send("seconds 3");
        first.send("press languageButton");
        json s = first.state();
        EXPECT_EQ(s["currentLocaleIndex"], 1);
        EXPECT_EQ(s["locale"], codes[1]);
        EXPECT_EQ(first.prefs()["Locale"], 1);
        EXPECT_EQ(first.finish(), 0);
    }
    GameProcess second(headlessArgs(data, 2));
    json s = second.state();
    EXPECT_EQ(s["shown"], json::array({"main"})) << "neither the policy nor the intro shows again";
    EXPECT_EQ(s["locale"], codes[1]);
    EXPECT_EQ(s["currentLocaleIndex"], 1);
    EXPECT_EQ(second.prefs()["launched_times"], 2);
    // The button goes round the locales back to the first.
    second.send("seconds 3");
    for (size_t i = 1; i < codes.size(); ++i) second.send("press languageButton");
    EXPECT_EQ(second.state()["locale"], codes[0]);
    EXPECT_EQ(second.prefs()["Locale"], 0);
    EXPECT_EQ(second.finish(), 0);
}

TEST(Repeatability, TheSameScriptAndSeedPrintTheSameOutput) {
    const std::string script =
        lines({"press policyAccept", "press introClose", "set-pref Education 1", "set-pref Turorial_7 1", "seconds 3",
               "press playButton", "seconds 5", "state", "play-card 0", "seconds 8", "state", "prefs"});
    // One run reads the script from standard input, the other from a file.
    DataDir first("repeat-1"), second("repeat-2");
    const auto file = second.path / "run.txt";
    std::ofstream(file) << script;
    std::vector<ScriptRun> runs =
        runSideBySide({{headlessArgs(first, 42), script}, {headlessArgs(second, 42, {}, file.string()), ""}});
    EXPECT_EQ(runs[0].exitCode, 0);
    ASSERT_EQ(runs[0].lines.size(), 3u);
    EXPECT_EQ(runs[0].lines, runs[1].lines);
}

TEST(Repeatability, AutoplayWithAFixedSeedPrintsTheSameMatches) {
    DataDir first("autoplay-1"), second("autoplay-2");
    auto autoplay = [](const DataDir& data) {
        return std::vector<std::string>{THREEBARS_EXECUTABLE, "--headless", "--seed", "9", "--dt", "0.05",
                                        "--data-dir", data.path.string(), "--autoplay", "2"};
    };
    std::vector<ScriptRun> runs = runSideBySide({{autoplay(first), ""}, {autoplay(second), ""}});
    EXPECT_EQ(runs[0].exitCode, 0);
    ASSERT_EQ(runs[0].lines.size(), 3u) << "one line per match and the summary";
    EXPECT_EQ(runs[0].lines, runs[1].lines);
    json summary = json::parse(runs[0].lines[2]);
    EXPECT_EQ(summary["unfinished"], 0) << summary;
    for (int match = 0; match < 2; ++match) {
        json line = json::parse(runs[0].lines[size_t(match)]);
        EXPECT_EQ(line["scene"], 1 + match);
        EXPECT_NE(line["winner"], "none") << line;
        EXPECT_GT(line["rounds"], 0) << line;
    }
}

// What scripts/trace compares between builds: the state after every frame, a gesture's frames included.
TEST(Repeatability, TheTraceHoldsTheStateAfterEveryFrame) {
    DataDir data("trace");
    const auto trace = data.path / "frames.jsonl";
    ScriptRun run = runScript(headlessArgs(data, 3, {"--trace", trace.string()}),
                              lines({"frames 3", "press policyAbout", "state"}));
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    std::vector<std::string> frames;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) frames.push_back(line);
    // The script's first frame, three more, and the press's three.
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames.back(), run.lines[0]) << "the last frame's state is what `state` answers after it";
    EXPECT_EQ(json::parse(frames[3])["shown"], json::array({"policy"}));
}

TEST(RenderedRun, DrawsOffscreenAndWritesScreenshots) {
    DataDir data("render");
    const auto shot = data.path / "menu.png";
    ScriptRun run = runScript({THREEBARS_EXECUTABLE, "--render", "--seed", "1", "--data-dir", data.path.string(),
                               "--content-dir", THREEBARS_CONTENT_DIR, "--script", "-"},
                              lines({"frames 2", "screenshot " + shot.string(), "state"}));
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(json::parse(run.lines[0])["shown"], json::array({"policy"}));
    // A PNG of the whole 1080 x 1920 screen: the signature, then the header's width and height.
    std::ifstream png(shot, std::ios::binary);
    std::vector<unsigned char> head(24);
    png.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    ASSERT_TRUE(png) << "no screenshot at " << shot;
    EXPECT_EQ(std::vector<unsigned char>(head.begin(), head.begin() + 8),
              (std::vector<unsigned char>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    auto number = [&](size_t at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(number(16), 1080);
    EXPECT_EQ(number(20), 1920);
}

TEST(ScriptErrors, NameTheCommandAndTheLineAndEndTheRunWithFailure) {
    struct Case {
        const char* script;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"frames 1\njump 3\nstate\n", "error: line 2: jump: unknown command 'jump'"},
        {"press nothingHere\n", "error: line 1: press: no shown object named 'nothingHere'"},
        {"# the menu has no hand\nplay-card 0\n", "error: line 2: play-card: this is not a match scene"},
        {"hold-card 0\n", "error: line 1: hold-card: this is not a match scene"},
        {"touch-up\n", "error: line 1: touch-up: no finger is down"},
        {"screenshot shot.png\n", "error: line 1: screenshot: screenshots need --render"},
        {"play-match\n", "error: line 1: play-match: this is not a match scene"},
        {"set-pref policy 1\nset-pref Intro 1\nscene 1\nplay-match\n",
         "error: line 4: play-match: the guided first match is answered panel by panel (set-pref Education 1 skips it)"},
        {"set-pref Education 1\nscene 1\nplay-match 2\n",
         "error: line 3: play-match: the match has not ended after 2 s (hp 17, publicity 4)"}};
    // A folder each: the runs go side by side, and one that starts a match stores it where another would see it.
    std::list<DataDir> folders;  // a folder is removed with its DataDir, so they never move
    std::vector<ScriptJob> jobs;
    for (const Case& c : cases) {
        folders.emplace_back("errors-" + std::to_string(jobs.size()));
        jobs.push_back({headlessArgs(folders.back(), 1), c.script});
    }
    std::vector<ScriptRun> runs = runSideBySide(jobs);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(runs[i].exitCode, 1) << cases[i].script;
        ASSERT_FALSE(runs[i].lines.empty()) << cases[i].script;
        EXPECT_EQ(runs[i].lines.back(), cases[i].error) << cases[i].script;
    }
}


// Back, by what shows: each case sets up a screen, presses back once and looks at what shows then.
TEST(Back, EachScreenAndPanelHasItsMeaning) {
    const std::vector<std::string> menuReady = {"set-pref policy 1", "set-pref Intro 1", "scene 0", "seconds 3"};
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<std::string> match = kSeasoned;
    match.insert(match.end(), {"scene 1", "seconds 2"});
    struct Case {
        const char* what;
        std::vector<std::string> setup;
        const char* showsBefore;  // what must show before back
        std::vector<std::string> after;  // commands after back (a page slides)
        std::vector<std::string> showsAfter, goneAfter;
        int sceneAfter = -1;  // -1: the game ends
    } cases[] = {
        {"the policy gate", {}, "policy", {}, {}, {}, -1},
        {"the about page over the policy", {"press policyAbout"}, "about", {}, {"policy"}, {"about"}, 0},
        {"the intro's first page", {"press policyAccept"}, "intro0", {}, {"intro0", "introBackdrop"}, {}, 0},
        {"the intro's second page",
         {"press policyAccept", "touch-down 1000 960", "touch-up", "seconds 1.5"},
         "intro1", {"seconds 1.5"}, {"intro0", "introBackdrop"}, {"intro1"}, 0},
        {"a story's first page",
         {"set-pref policy 1", "set-pref Intro 1", "set-pref played_times 2", "set-pref total_wins 1", "scene 0"},
         "storyBackdrop", {}, {"main"}, {"storyBackdrop"}, 0},
        {"the menu proper", menuReady, "main", {}, {}, {}, -1},
        {"the about page over the menu", with(menuReady, {"press aboutButton"}), "about", {}, {"main"}, {"about"}, 0},
        {"the settings over the menu", with(menuReady, {"press settingsButton"}), "settingsPanel", {}, {"main"},
         {"settingsPanel"}, 0},
        {"the statistics over the menu", with(menuReady, {"press statisticsButton"}), "statisticsPanel", {}, {"main"},
         {"statisticsPanel"}, 0},
        {"a match with nothing open", match, "", {}, {"panelExit"}, {}, 1},
        {"the exit panel", with(match, {"press exitButton"}), "panelExit", {}, {}, {"panelExit"}, 1},
        {"the help", with(match, {"press helpButton"}), "panelHelp", {}, {}, {"panelHelp"}, 1},
        {"the settings in a match", with(match, {"press settingsButton"}), "settingsPanel", {}, {}, {"settingsPanel", "panelExit"}, 1},
        {"a panel of the guided match",
         {"set-pref policy 1", "set-pref Intro 1", "scene 1", "until StepEducation 2 20", "seconds 1"},
         "tutorialPanel1", {}, {"tutorialPanel1", "panelExit"}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataDir data("back");
        GameProcess game(headlessArgs(data, 3));
        for (const auto& command : c.setup) game.send(command);
        json s = game.state();
        if (*c.showsBefore) {
            ASSERT_TRUE(shows(s, c.showsBefore)) << s["shown"];
        }
        game.send("back");
        for (const auto& command : c.after) game.send(command);
        if (c.sceneAfter < 0) {
            game.send("state");
            std::vector<std::string> rest;
            EXPECT_EQ(game.finish(&rest), 0);
            EXPECT_TRUE(rest.empty()) << "the game should have ended, but answered " << rest.front();
            continue;
        }
        s = game.state();
        EXPECT_EQ(s["scene"], c.sceneAfter);
        for (const auto& panel : c.showsAfter) EXPECT_TRUE(shows(s, panel)) << panel << " in " << s["shown"];
        for (const auto& panel : c.goneAfter) EXPECT_FALSE(shows(s, panel)) << panel << " in " << s["shown"];
        EXPECT_EQ(game.finish(), 0);
    }
}

// Over the guide's panel the exit panel is on top: its buttons take the finger, and "no" leaves the guide as
// it was.
TEST(Back, TheExitPanelOpensAboveTheGuideAndNoLeavesTheGuideWhereItWas) {
    DataDir data("back-guide");
    GameProcess game(headlessArgs(data, 4));
    for (const char* c : {"set-pref policy 1", "set-pref Intro 1", "scene 1"}) game.send(c);
    json s = waitFor(game, "tutorialPanel1");
    const int step = s["StepEducation"];
    game.send("back");
    game.send("press panelExit/no");
    s = game.state();
    EXPECT_FALSE(shows(s, "panelExit"));
    EXPECT_TRUE(shows(s, "tutorialPanel1"));
    EXPECT_EQ(s["StepEducation"], step);
    game.send("back");
    game.send("press panelExit/yes");
    EXPECT_EQ(game.state()["scene"], 0);
    EXPECT_EQ(game.finish(), 0);
}

// play-match plays the match on screen as the autoplay's player does, up to its result, which is stored once;
// the script goes on from there (the menu soak walks on to the menu).
TEST(PlayMatch, ReachesTheResultOfTheMatchOnScreenAndStoresItOnce) {
    DataDir data("play-match");
    GameProcess game(headlessArgs(data, 4, {"--dt", "0.05"}));
    for (const auto& c : kSeasoned) game.send(c);
    game.send("scene 1");
    game.send("seconds 2");
    game.send("play-match");
    const json end = game.state();
    EXPECT_EQ(end["flagEndgame"], true);
    expectOneFinishedMatch(end, game.prefs(), data, 1);
    game.send("press menuButton");
    game.send("until scene 0 5");
    EXPECT_EQ(game.prefs().value("played_times", 0), 1);
    EXPECT_EQ(game.finish(), 0);
}

TEST(Back, OnTheResultMeansMenu) {
    DataDir data("back-result");
    GameProcess game(headlessArgs(data, 6, {"--dt", "0.05"}));
    for (const auto& c : kSeasoned) game.send(c);
    game.send("scene 2");
    json end = playToTheEnd(game);
    ASSERT_TRUE(shows(end, "resultImg")) << end["shown"];
    game.send("back");
    EXPECT_EQ(game.state()["scene"], 0);
    EXPECT_EQ(game.finish(), 0);
}

// In the background the match stands still and the progress is on disk; both the headless run and the SDL
// backend's application events (a rendered run) come back where they were.
TEST(Background, TheMatchStandsStillAndGoesOnWhereItWas) {
    for (const char* mode : {"--headless", "--render"}) {
        SCOPED_TRACE(mode);
        DataDir data("background");
        // Frames of a tenth of a second: the rendered run draws each one at the phone's full size.
        GameProcess game({THREEBARS_EXECUTABLE, mode, "--seed", "2", "--dt", "0.1", "--data-dir",
                          data.path.string(), "--content-dir", THREEBARS_CONTENT_DIR, "--script", "-"});
        for (const auto& c : kSeasoned) game.send(c);
        game.send("scene 1");
        game.send("seconds 2");
        game.send("set-pref music_state 0");
        json before = game.state();
        EXPECT_EQ(before["paused"], false);
        game.send("background");
        game.send("seconds 10");
        json away = game.state();
        EXPECT_EQ(away["paused"], true);
        EXPECT_EQ(away["time"], before["time"]) << "game time stands still";
        EXPECT_EQ(away["cardsPlayer"], before["cardsPlayer"]);
        std::ifstream stored(data.path / "settings.json");
        EXPECT_EQ(json::parse(stored, nullptr, false).value("music_state", -1), 0);
        game.send("foreground");
        game.send("seconds 1");
        json back = game.state();
        EXPECT_EQ(back["paused"], false);
        EXPECT_GT(back["time"].get<double>(), before["time"].get<double>());
        EXPECT_EQ(game.finish(), 0);
    }
}

// With nothing stored the game starts in the device's language, and the language button's first press moves
// on to the next one; a stored choice wins over the device.
TEST(Language, AFirstLaunchSpeaksTheDevicesLanguageAndAStoredChoiceWins) {
    DataDir data("language");
    const std::vector<std::string> russian = {"LANG=ru_RU.UTF-8"};
    {
        GameProcess game(headlessArgs(data, 1), russian);
        json s = game.state();
        EXPECT_EQ(s["locale"], "ru");
        EXPECT_EQ(s["currentLocaleIndex"], 1);
        EXPECT_FALSE(game.prefs().contains("Locale"));
        game.send("press policyAccept");
        game.send("press introClose");
        game.send("seconds 3");
        game.send("press languageButton");
        EXPECT_EQ(game.state()["locale"], "en");
        EXPECT_EQ(game.prefs()["Locale"], 0);
        EXPECT_EQ(game.finish(), 0);
    }
    GameProcess again(headlessArgs(data, 2), russian);
    EXPECT_EQ(again.state()["locale"], "en") << "the stored choice wins over the device's language";
    EXPECT_EQ(again.finish(), 0);

    DataDir other("language-other");
    GameProcess unknown(headlessArgs(other, 1), {"LANG=ja_JP.UTF-8", "LANGUAGE=ja:ru"});
    EXPECT_EQ(unknown.state()["locale"], "ru") << "the first of the preferred languages the game has";
    EXPECT_EQ(unknown.finish(), 0);
}

}  // namespace
}  // namespace scenario
