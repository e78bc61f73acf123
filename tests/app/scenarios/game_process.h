#pragma once
// The game's executable run as a separate process, driven line by line through its standard input and read
// line by line from its standard output, as QA tools and CI drive it.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace scenario {

// With THREEBARS_SCENARIO_RECORD set to a folder, each game process records there what it was sent and what
// it answered (TEST.N.txt, "> " and "< " lines) and the state after every frame (TEST.N.frames), for
// scripts/trace to compare between builds.
class GameProcess {
public:
    // Starts the executable with `args`; the script comes from standard input. The game sees no language
    // of the machine's (LANG=C), so it starts in English, unless `environment` ("LANG=ru_RU.UTF-8") says.
    explicit GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void send(const std::string& line);
    // The next output line; none once the game has closed its output or gave no answer for a long time.
    std::optional<std::string> readLine();
    // Sends `command` and parses its one-line JSON answer; a test failure names the line when it is not JSON.
    nlohmann::json query(const std::string& command);
    nlohmann::json state() { return query("state"); }
    nlohmann::json prefs() { return query("prefs"); }
    // Closes the input, collects the remaining output lines and returns the exit code.
    int finish(std::vector<std::string>* rest = nullptr);
    // Sends a signal to the game and waits up to `seconds` for it to end: its exit code (128 + the
    // signal's number when a signal ended it), or none when it is still running (it is then killed).
    std::optional<int> signalAndWait(int signal, double seconds);

private:
    int pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
    std::optional<int> exitCode_;
    std::ofstream transcript_;
};

// A fresh, empty data folder for one run, removed with the object.
struct DataDir {
    explicit DataDir(const std::string& name);
    ~DataDir();
    std::filesystem::path path;
};

// The command line of a scripted headless run: the executable, the seed, the data folder, the content, and
// the script from standard input unless a file is named.
std::vector<std::string> headlessArgs(const DataDir& data, uint64_t seed, std::vector<std::string> extra = {},
                                      const std::string& scriptFile = "-");

// Runs a whole script through standard input; the output lines and the exit code.
struct ScriptRun {
    std::vector<std::string> lines;
    int exitCode = -1;
};
ScriptRun runScript(const std::vector<std::string>& args, const std::string& script);
// Runs several scripts side by side, each in its own process.
struct ScriptJob {
    std::vector<std::string> args;
    std::string script;
};
std::vector<ScriptRun> runSideBySide(const std::vector<ScriptJob>& jobs);

// The analytics events the game wrote to the data folder, one JSON object per line ("event", "data", …).
std::vector<nlohmann::json> analyticsEvents(const DataDir& data);

}  // namespace scenario
