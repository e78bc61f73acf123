// The game's executable given scripts that are not scripts: every one ends the run with exit code 1 and a
// line saying what is wrong, quickly, instead of running nothing, growing without end or aborting.
#include "game_process.h"

#include "engine/core/content_limits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace scenario {
namespace {

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Runs the game through the shell with its standard input from `input` (a shell redirection target);
// the exit code and the last output line.
std::pair<int, std::string> runFromShell(const std::vector<std::string>& args, const std::string& input,
                                         const DataDir& data) {
    std::string command = "timeout 60";
    for (const auto& a : args) command += " " + quoted(a);
    const auto out = data.path / "out.txt";
    command += " < " + input + " > " + quoted(out.string()) + " 2>/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, last};
}

TEST(HostileScripts, AreRefusedWithExitCodeOneAndAReason) {
    DataDir data("hostile-scripts");
    const auto folder = data.path / "a-folder";
    std::filesystem::create_directories(folder);
    const auto longLine = data.path / "long-line.txt";
    std::ofstream(longLine) << "frames 1\nstate " << std::string(eng::limits::kScriptLineBytes + 10, 'x') << "\n";
    const auto fine = data.path / "fine.txt";
    std::ofstream(fine) << "frames 2\n";
    struct Case {
        const char* name;
        std::string script;  // the --script argument
        std::string input;   // standard input
        int exitCode;
        std::string says;    // part of the last line
    };
    const std::vector<Case> cases = {
        {"a folder", folder.string(), "/dev/null", 1, "it is a folder"},
        {"a device", "/dev/zero", "/dev/null", 1, "neither a file nor a pipe"},
        {"a missing file", (data.path / "none").string(), "/dev/null", 1, "No such file"},
        {"a line beyond the limit", longLine.string(), "/dev/null", 1, "is longer than"},
        {"standard input from a device", "-", "/dev/zero", 1, "neither a file nor a pipe"},
        {"a line beyond the limit on standard input", "-", quoted(longLine.string()), 1, "is longer than"},
        {"a fine file", fine.string(), "/dev/null", 0, ""},
        {"a fine pipe", "-", quoted(fine.string()), 0, ""},
    };
    for (const Case& c : cases) {
        auto [code, last] = runFromShell(headlessArgs(data, 1, {}, c.script), c.input, data);
        EXPECT_EQ(code, c.exitCode) << c.name << ": " << last;
        EXPECT_NE(last.find(c.says), std::string::npos) << c.name << ": " << last;
        if (c.exitCode != 0) {
            EXPECT_EQ(last.rfind("error: ", 0), 0u) << c.name << ": " << last;
        }
    }
}

// SIGTERM and SIGINT end the game within a second in the headless and the rendered mode, with what was
// stored on the disk and loadable.
TEST(QuitSignals, EndTheGameWithinASecondWithProgressStored) {
    for (int signal : {SIGTERM, SIGINT}) {
        for (bool rendered : {false, true}) {
            DataDir data(std::string("quit-") + std::to_string(signal) + (rendered ? "-render" : ""));
            GameProcess game(headlessArgs(data, 3, rendered ? std::vector<std::string>{"--render"} : std::vector<std::string>{}));
            game.send("set-pref Intro 1");
            game.send("frames 30");
            EXPECT_TRUE(game.prefs().contains("Intro"));
            const auto start = std::chrono::steady_clock::now();
            auto code = game.signalAndWait(signal, 3.0);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ASSERT_TRUE(code) << "the game did not end within 3 s of signal " << signal;
            EXPECT_LT(seconds, 1.0) << "signal " << signal << (rendered ? " rendered" : " headless");
            EXPECT_EQ(*code, 128 + signal);
            std::ifstream stored(data.path / "settings.json");
            auto json = nlohmann::json::parse(stored, nullptr, false);
            ASSERT_TRUE(json.is_object());
            EXPECT_EQ(json.value("Intro", 0), 1);
        }
    }
}

}  // namespace
}  // namespace scenario
