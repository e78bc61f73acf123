// The real game executable driven through its automation script, as QA and CI drive it: first launch,
// whole matches of both sides, leaving a match, a second launch, the language, repeatability, errors.
#include "game_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace scenario {
namespace {

using nlohmann::json;

bool shows(const json& state, const std::string& panel) {
    const json& shown = state["shown"];
    return std::find(shown.begin(), shown.end(), panel) != shown.end();
}

// Stored settings that make a launch go straight to ordinary play: policy, intro, tutorial and hint done.
const std::vector<std::string> kSeasoned = {"set-pref policy 1", "set-pref Intro 1", "set-pref Education 1",
                                            "set-pref Turorial_7 1"};

// Plays like a plain player until the match ends: whenever play is free and the table point is empty, the
// first stat card of the hand (a person card when only those are left); the level-2 hint is closed. Returns
// the last state.
json playToTheEnd(GameProcess& game, double maxSeconds = 900) {
    json s = game.state();
    const double start = s.value("time", 0.0);
    while (!s.value("flagEndgame", false) && s.value("time", 0.0) - start < maxSeconds && !::testing::Test::HasFailure()) {
        if (shows(s, "tutorialPanel9")) {
            game.send("press tutorialPanel9/button");
        } else if (s.value("flagPlaying", false) && s["cardMy"].is_null()) {
            const json& hand = s["cardsPlayer"];
            auto holds = [&](const char* kind) {
                for (size_t i = 0; i < hand.size(); ++i)
                    if (hand[i].is_object() && hand[i]["kind"] == kind) return int(i);
                return -1;
            };
            if (int slot = holds("stat"); slot >= 0) game.send("play-card " + std::to_string(slot));
            else if (int person = holds("person"); person >= 0) game.send("drag-person " + std::to_string(person));
        }
        game.send("seconds 0.5");
        s = game.state();
    }
    EXPECT_TRUE(s.value("flagEndgame", false)) << "the match did not end in " << maxSeconds << " s: " << s.dump();
    return s;
}

// The result panel shows one verdict that agrees with the bars; the counters and the analytics report one
// finished match.
void expectOneFinishedMatch(const json& end, const json& prefs, const DataDir& data, int scene) {
    ASSERT_TRUE(shows(end, "resultImg")) << end["shown"];
    const bool won = shows(end, "resWin");
    EXPECT_NE(won, shows(end, "resLose")) << end["shown"];
    const bool prisonerWins = end["publicityV"] == 20.0;
    EXPECT_TRUE(prisonerWins || end["hpV"] == 0.0) << end.dump();
    EXPECT_EQ(won, scene == 1 ? prisonerWins : !prisonerWins);

    EXPECT_EQ(prefs.value("played_times", 0), 1);
    EXPECT_EQ(prefs.value("total_wins", 0), won ? 1 : 0);
    EXPECT_EQ(prefs.value("total_loses", 0), won ? 0 : 1);

    int endgames = 0, botPlays = 0;
    for (const json& e : analyticsEvents(data)) {
        endgames += e["event"] == "Endgame";
        botPlays += e["event"] == "Bot played";
    }
    EXPECT_EQ(endgames, 1);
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

// The match scenes play to a result at 30 frames a second, as on many phones; it also keeps the run short.
class WholeMatch : public ::testing::TestWithParam<int> {};

TEST_P(WholeMatch, EndsWithAResultStoredCountersAndAnalytics) {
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

    // The rest of the round runs out and nothing more is counted.
    game.send("seconds 10");
    EXPECT_EQ(game.prefs().value("played_times", 0), 1);
    EXPECT_EQ(game.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothSides, WholeMatch, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Prisoner" : "Warden"; });

TEST(LeavingAMatch, RestartAndExitLeadToTheMenuAndTheNextMatchStartsAfresh) {
    DataDir data("restart");
    GameProcess game(headlessArgs(data, 3, {"--dt", "0.0333333"}));
    for (const auto& c : kSeasoned) game.send(c);
    game.send("scene 1");
    const bool won = shows(playToTheEnd(game), "resWin");
    game.send("press restartButton");
    game.send("frames 2");
    json s = game.state();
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
    EXPECT_FALSE(shows(s, "resultImg")) << s["shown"];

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

TEST(SecondLaunch, SkipsThePolicyAndKeepsTheChosenLanguage) {
    DataDir data("relaunch");
    {
        GameProcess first(headlessArgs(data, 1));
        first.send("press policyAccept");
        first.send("press introClose");
        first.send("seconds 3");
        first.send("press languageButton");
        json s = first.state();
        EXPECT_EQ(s["currentLocaleIndex"], 1);
        EXPECT_EQ(s["locale"], "ru");
        EXPECT_EQ(first.prefs()["Locale"], 1);
        EXPECT_EQ(first.finish(), 0);
    }
    GameProcess second(headlessArgs(data, 2));
    json s = second.state();
    EXPECT_EQ(s["shown"], json::array({"main"})) << "neither the policy nor the intro shows again";
    EXPECT_EQ(s["locale"], "ru");
    EXPECT_EQ(s["currentLocaleIndex"], 1);
    EXPECT_EQ(second.prefs()["launched_times"], 2);
    // The button goes round the locales back to the first.
    second.send("seconds 3");
    second.send("press languageButton");
    EXPECT_EQ(second.state()["locale"], "en");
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

TEST(ScriptErrors, NameTheCommandAndTheLineAndEndTheRunWithFailure) {
    struct Case {
        const char* script;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"frames 1\njump 3\nstate\n", "error: line 2: jump: unknown command 'jump'"},
        {"press nothingHere\n", "error: line 1: press: no shown object named 'nothingHere'"},
        {"# the menu has no hand\nplay-card 0\n", "error: line 2: play-card: this is not a match scene"},
        {"touch-up\n", "error: line 1: touch-up: no finger is down"},
        {"screenshot shot.png\n", "error: line 1: screenshot: screenshots need --render"}};
    DataDir data("errors");
    std::vector<ScriptJob> jobs;
    for (const Case& c : cases) jobs.push_back({headlessArgs(data, 1), c.script});
    std::vector<ScriptRun> runs = runSideBySide(jobs);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(runs[i].exitCode, 1) << cases[i].script;
        ASSERT_FALSE(runs[i].lines.empty()) << cases[i].script;
        EXPECT_EQ(runs[i].lines.back(), cases[i].error) << cases[i].script;
    }
}

}  // namespace
}  // namespace scenario
