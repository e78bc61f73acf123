// A match's result survives any kill: the game's end of match is killed at random moments, half of them
// while the end shows and before the result is stored (widened by the test-only delay), and after every
// kill the stored counters agree: played_times == total_wins + total_loses, and the statistics' wins and
// losses per side add up to those totals.
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/shell/stored_keys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// How many kills: THREEBARS_RESULT_KILLS (scripts/kill-soak runs 500), else a short run for the test command.
int killCount() {
    const char* n = std::getenv("THREEBARS_RESULT_KILLS");
    return n ? std::max(1, std::atoi(n)) : 24;
}

struct Writer {
    pid_t pid = -1;
    int signals = -1;
    // Waits up to `ms` for the writer's next byte; 0 when none came.
    char next(int ms) {
        pollfd p{signals, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return 0;
        char c = 0;
        return read(signals, &c, 1) == 1 ? c : 0;
    }
};

Writer startWriter(const fs::path& file, float delay) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        setenv("THREEBARS_TEST_RESULT_WRITE_DELAY", std::to_string(delay).c_str(), 1);
        const std::string fd = std::to_string(pipeEnds[1]);
        execl(RESULT_WRITER, RESULT_WRITER, file.c_str(), fd.c_str(), THREEBARS_CONTENT_DIR, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    Writer w{pid, pipeEnds[0]};
    if (w.next(30000) != 'r') {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(w.signals);
        return {};
    }
    return w;
}

TEST(ResultUnderKill, PlayedAlwaysEqualsWinsPlusLosses) {
    const fs::path dir = fs::temp_directory_path() / ("threebars-result-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "settings.json";
    const unsigned seed = std::random_device{}();
    std::cout << "seed " << seed << " (THREEBARS_RESULT_KILL_SEED replays it)" << std::endl;
    std::mt19937 rng(std::getenv("THREEBARS_RESULT_KILL_SEED") ? unsigned(std::atol(std::getenv("THREEBARS_RESULT_KILL_SEED"))) : seed);
    std::uniform_int_distribution<int> pause(0, 40000);  // microseconds after the start
    const int kills = killCount();
    int inWindow = 0, lastPlayed = 0;
    for (int k = 0; k < kills; ++k) {
        const bool aimed = k % 2 == 0;
        Writer w = startWriter(file, aimed ? 0.5f : 0.05f);
        ASSERT_GT(w.pid, 0) << "kill " << k << ": the writer did not start";
        int playedBefore = -1;
        if (aimed) {
            // Through a few stored results, then at an end that shows and is not stored yet.
            const int skip = int(rng() % 3);
            for (int s = 0; s <= skip;) {
                char c = w.next(10000);
                ASSERT_NE(c, 0) << "kill " << k << ": the writer stopped ending matches";
                if (c == 'e' && s == skip) break;
                if (c == 's') ++s;
            }
            playedBefore = eng::FileSettings(file, nullptr, game::storedKeyRanges()).GetInt("played_times");
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        }
        kill(w.pid, SIGKILL);
        int status = 0;
        waitpid(w.pid, &status, 0);
        close(w.signals);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << k << ": the writer ended by itself (status " << status << ")";

        eng::log::clearCapture();
        eng::FileSettings s(file, nullptr, game::storedKeyRanges());
        ASSERT_FALSE(s.takeNotice()) << "kill " << k << " left a file that does not load cleanly";
        const int played = s.GetInt("played_times"), wins = s.GetInt("total_wins"), losses = s.GetInt("total_loses");
        ASSERT_EQ(played, wins + losses) << "kill " << k << " (" << (aimed ? "aimed" : "random") << ")";
        // The statistics are part of the same write: per side they add up to the same totals.
        const int sideWins = s.GetInt("stats_prisoner_wins") + s.GetInt("stats_warden_wins");
        const int sideLosses = s.GetInt("stats_prisoner_losses") + s.GetInt("stats_warden_losses");
        ASSERT_EQ(sideWins, wins) << "kill " << k;
        ASSERT_EQ(sideLosses, losses) << "kill " << k;
        ASSERT_GE(played, lastPlayed) << "kill " << k << ": the count went backwards";
        if (aimed && played == playedBefore) ++inWindow;
        lastPlayed = played;
    }
    std::cout << kills << " kills, " << inWindow << " of them while the end showed and before its result was stored; "
              << lastPlayed << " matches stored" << std::endl;
    EXPECT_GE(inWindow, kills / 4) << "too few kills landed in the window";
    fs::remove_all(dir);
}

}  // namespace
