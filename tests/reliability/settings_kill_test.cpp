#include "engine/core/log.h"
#include "engine/core/settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Starts the writer and returns once it has loaded the file and begun storing, however slow the machine
// is to start a process; -1 when it could not be started.
pid_t startWriter(const fs::path& file) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        execl(SETTINGS_WRITER, SETTINGS_WRITER, file.c_str(), fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = pid > 0 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (pid > 0 && !started) waitpid(pid, nullptr, 0);
    return started ? pid : -1;
}

// Kills a process that stores settings in a loop at random moments: after every kill the file loads, and
// its keys hold one consistent write (never garbage, never a reset to defaults, never going backwards).
TEST(SettingsUnderKill, EveryKillLeavesTheOldOrTheNewValues) {
    fs::path dir = fs::temp_directory_path() / ("threebars-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "settings.json";
    // A failure names its seed; THREEBARS_SETTINGS_KILL_SEED plays the same pauses again.
    const char* replay = std::getenv("THREEBARS_SETTINGS_KILL_SEED");
    const unsigned seed = replay ? unsigned(std::strtoul(replay, nullptr, 10)) : std::random_device{}();
    std::cout << "seed " << seed << " (THREEBARS_SETTINGS_KILL_SEED replays it)" << std::endl;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pause(200, 6000);  // microseconds

    int lastRound = 0;
    for (int kill = 0; kill < 200; ++kill) {
        pid_t pid = startWriter(file);
        ASSERT_GT(pid, 0) << "kill " << kill << ": the writer did not start or died before storing";
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself (status " << status << ")";

        eng::log::clearCapture();
        eng::FileSettings s(file);
        ASSERT_FALSE(s.setAside()) << "kill " << kill << " left a file that does not load";
        if (!s.HasKey("k0")) {
            ASSERT_EQ(lastRound, 0) << "kill " << kill << ": the progress was reset";
            continue;
        }
        int n = s.GetInt("k0");
        int switched = 0;
        for (int k = 0; k < 10; ++k) {
            int v = s.GetInt("k" + std::to_string(k), 0);  // a key not yet written holds round 0
            ASSERT_TRUE(v == n || v == n - 1) << "kill " << kill << ": k" << k << " = " << v << ", k0 = " << n;
            if (k > 0 && v != s.GetInt("k" + std::to_string(k - 1), 0)) ++switched;
        }
        EXPECT_LE(switched, 1) << "kill " << kill << ": the keys mix more than two writes";
        ASSERT_GE(n, lastRound) << "kill " << kill << ": the stored round went backwards";
        lastRound = n;
    }
    EXPECT_GT(lastRound, 0) << "the writer never stored anything";
    fs::remove_all(dir);
}

}  // namespace
