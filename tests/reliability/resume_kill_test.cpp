// A match killed at any moment comes back: the game's executable plays scripted matches of both sides, is
// killed with SIGKILL at random moments (many right after a clearing, many right at the match's end) and is
// launched again. Each relaunch either shows the menu with no stored match, or offers "Continue", which
// rebuilds the match exactly at its last clean point; the match then plays on to the very end the same match
// reached never interrupted, and is counted once.
//
// THREEBARS_RESUME_KILLS sets the number of kills (default 6); THREEBARS_RESUME_SEED picks the seed (11 by
// default; a failure prints it). scripts/resume-soak runs many.
#include "../app/scenarios/game_process.h"
#include "../app/scenarios/plain_player.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

namespace scenario {
namespace {

using nlohmann::json;

// Long frames: the same match in a third of the frames (every run of a match uses the same).
const char* const kDt = "0.05";

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

json withoutTime(json s) {
    s.erase("time");
    return s;
}

json readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    json out = json::parse(in, nullptr, false);
    return out.is_discarded() ? json::object() : out;
}

// One move of a plain player whose moves fall on the same frames of the match whatever the match's start
// was: it waits for the loop to be free, plays the first stat card (a person when only those are left),
// and waits for the round to clear. Returns false once the match is over.
bool playOneStep(GameProcess& game, json& s) {
    if (s.value("flagEndgame", false)) return false;
    if (shows(s, "tutorialPanel9")) {
        game.send("press tutorialPanel9/button");
    } else if (!s.value("flagPlaying", false)) {
        game.send("until flagPlaying true 60");
    } else if (!s["cardMy"].is_null()) {
        game.send("until cardMy null 60");
    } else if (int slot = firstSlotHolding(s, "stat"); slot >= 0) {
        game.send("play-card " + std::to_string(slot));
    } else if (int person = firstSlotHolding(s, "person"); person >= 0) {
        game.send("drag-person " + std::to_string(person));
        game.send("frames 1");
    } else {
        game.send("frames 1");
    }
    s = game.state();
    return true;
}

void startMatch(GameProcess& game, int scene) {
    for (const auto& line : kSeasoned) game.send(line);
    game.send("scene " + std::to_string(scene));
}

// A match never interrupted: its state after every frame (the trace), and its last state.
struct Reference {
    std::vector<json> trace;
    json end;
    int steps = 0;
};

Reference playUninterrupted(uint64_t seed, int scene) {
    Reference ref;
    DataDir data("resume-reference-" + std::to_string(seed) + "-" + std::to_string(scene));
    const auto traceFile = data.path / "trace.jsonl";
    {
        GameProcess game(headlessArgs(data, seed, {"--dt", kDt, "--trace", traceFile.string()}));
        startMatch(game, scene);
        json s = game.state();
        while (playOneStep(game, s) && ref.steps < 2000) ++ref.steps;
        ref.end = s;
        EXPECT_EQ(game.finish(), 0);
    }
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);) ref.trace.push_back(json::parse(line));
    return ref;
}

// The state the uninterrupted match printed in the frame its clean point `cleanPoints` was stored.
const json* cleanPointLine(const Reference& ref, int cleanPoints) {
    for (const json& line : ref.trace) {
        const json& stored = line.contains("storedMatch") ? line["storedMatch"] : json();
        if (stored.is_object() && stored.value("cleanPoints", 0) == cleanPoints && line.value("scene", 0) != 0)
            return &line;
    }
    return nullptr;
}

struct Tally {
    int kills = 0, resumed = 0, noStoredMatch = 0, afterClearing = 0, atTheEnd = 0;
};

// Plays the reference's match again and kills it at a moment chosen by `how` and the generator.
void killOnce(const Reference& ref, uint64_t seed, int scene, std::mt19937& rng, int how, Tally& tally) {
    DataDir data("resume-kill-" + std::to_string(seed) + "-" + std::to_string(tally.kills));
    {
        // At a match's end the result is stored a moment after the end shows (a test-only delay), so that
        // kills fall before it as well as after.
        const std::vector<std::string> environment =
            how == 1 ? std::vector<std::string>{"THREEBARS_TEST_RESULT_WRITE_DELAY=0.3"} : std::vector<std::string>{};
        GameProcess game(headlessArgs(data, seed, {"--dt", kDt}), environment);
        startMatch(game, scene);
        json s = game.state();
        const int stopAt = std::uniform_int_distribution<int>(0, std::max(0, ref.steps - 1))(rng);
        for (int step = 0; step < stopAt && playOneStep(game, s); ++step) {
        }
        if (how == 0) {
            // Right after a clearing: the loop comes free and the clean point is being written.
            game.send("until flagPlaying true 60");
            ++tally.afterClearing;
        } else if (how == 1) {
            // Right at the match's end: the result shows and is being stored.
            while (playOneStep(game, s)) {
            }
            game.send("frames " + std::to_string(std::uniform_int_distribution<int>(0, 30)(rng)));
            ++tally.atTheEnd;
        } else {
            game.send("seconds " + std::to_string(std::uniform_int_distribution<int>(1, 40)(rng) / 10.0));
        }
        // The commands are still running: the kill falls somewhere in them.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        game.signalAndWait(SIGKILL, 10);
        ++tally.kills;
    }

    const int playedBefore = readJsonFile(data.path / "settings.json").value("played_times", 0);
    GameProcess game(headlessArgs(data, seed + 1000, {"--dt", kDt}));
    game.send("seconds 2.5");
    json menu = game.state();
    ASSERT_EQ(menu["scene"], 0);
    ASSERT_TRUE(shows(menu, "main")) << menu["shown"];
    if (menu["storedMatch"].is_null()) {
        ++tally.noStoredMatch;
        // No stored match: the kill came before the first clean point, or after the result was stored.
        EXPECT_TRUE(playedBefore == 0 || playedBefore == 1) << playedBefore;
        EXPECT_FALSE(std::filesystem::exists(data.path / "match.json"));
        return;
    }
    ++tally.resumed;
    EXPECT_EQ(playedBefore, 0) << "a counted match is offered again";
    const int cleanPoints = menu["storedMatch"]["cleanPoints"];
    EXPECT_EQ(menu["storedMatch"]["scene"], scene);
    game.send("press continueButton");
    json s = game.state();
    const json* expected = cleanPointLine(ref, cleanPoints);
    ASSERT_NE(expected, nullptr) << "the uninterrupted match stored no clean point " << cleanPoints;
    ASSERT_EQ(withoutTime(s), withoutTime(*expected)) << "clean point " << cleanPoints;

    int steps = 0;
    while (playOneStep(game, s) && steps < 2000) ++steps;
    EXPECT_EQ(withoutTime(s), withoutTime(ref.end)) << "the resumed match ended elsewhere than the uninterrupted one";
    game.send("frames 2");
    EXPECT_EQ(game.prefs().value("played_times", 0), 1) << "the resumed match is counted once";
    EXPECT_TRUE(game.state()["storedMatch"].is_null()) << "the counted match is still offered";
}

TEST(ResumeAfterKill, EveryRelaunchIsTheMenuOrTheMatchAtItsLastCleanPointAndEachMatchCountsOnce) {
    const int kills = envInt("THREEBARS_RESUME_KILLS", 6);
    // A fixed seed in the test command (scripts/resume-soak draws one): seed 86345 once left a reference
    // match without an answer for 120 s, which is still to be looked into.
    const uint64_t seed = envInt("THREEBARS_RESUME_SEED", 11);
    std::printf("resume kill test: %d kills, seed %llu (THREEBARS_RESUME_SEED replays it)\n", kills,
                static_cast<unsigned long long>(seed));
    std::mt19937 rng(static_cast<uint32_t>(seed));
    Tally tally;
    // Matches of both sides in turn (one each, more for many kills), each played once uninterrupted and then
    // killed again and again.
    const int matches = std::max(2, kills / 10);
    for (int match = 0; match < matches && !::testing::Test::HasFatalFailure(); ++match) {
        const int scene = 1 + match % 2;
        const uint64_t matchSeed = seed + static_cast<uint64_t>(match);
        const Reference ref = playUninterrupted(matchSeed, scene);
        ASSERT_TRUE(ref.end.value("flagEndgame", false)) << "seed " << matchSeed << ": the match did not end";
        const int share = kills / matches + (match < kills % matches ? 1 : 0);
        for (int k = 0; k < share && !::testing::Test::HasFatalFailure(); ++k) {
            SCOPED_TRACE("seed " + std::to_string(matchSeed) + ", scene " + std::to_string(scene) + ", kill " +
                         std::to_string(tally.kills));
            killOnce(ref, matchSeed, scene, rng, k % 3, tally);
        }
    }
    std::printf("%d kills (%d right after a clearing, %d at a match's end): %d resumed, %d without a stored match\n",
                tally.kills, tally.afterClearing, tally.atTheEnd, tally.resumed, tally.noStoredMatch);
    EXPECT_EQ(tally.kills, kills);
    EXPECT_GT(tally.resumed, 0) << "no kill left a match to continue";
}

}  // namespace
}  // namespace scenario
