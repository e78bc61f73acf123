/*
 * Runs the game's executable as a child process and talks to it through two pipes, one line at a
 * time. The constructor forks and connects the child's streams; query is a send followed by a
 * readLine, which takes lines from a buffer kept between calls. finish closes the game's input,
 * drains its output and collects the exit code, while the destructor kills a game whose exit was
 * never collected. The free functions build data folders, command lines and whole-script runs on
 * top of this.
 */
#include "game_process.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace scenario {
namespace {

constexpr int kAnswerTimeoutMs = 120'000;  // a scenario whose game stops answering fails instead of hanging

// The recording's file name without extension for the next game of the running test; empty when not recording.
std::string nextRecording() {
    const char* folder = std::getenv("THREEBARS_SCENARIO_RECORD");
    if (!folder || !*folder) return {};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
    // Parameterised tests have slashes in their names, which would otherwise be read as folders.
    std::replace(name.begin(), name.end(), '/', '_');
    // Counts the games of each test for the life of the process, so the second game of Suite.Name
    // records to "Suite.Name.2".
    static std::map<std::string, int> started;
    return (std::filesystem::path(folder) / (name + "." + std::to_string(++started[name]))).string();
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& given, const std::vector<std::string>& environment) {
    std::vector<std::string> args = given;
    if (std::string recording = nextRecording(); !recording.empty()) {
        transcript_.open(recording + ".txt", std::ios::trunc);
        // A test that traces for itself keeps its own trace.
        if (std::find(args.begin(), args.end(), "--trace") == args.end())
            args.insert(args.end(), {"--trace", recording + ".frames"});
    }
    int toGame[2], fromGame[2];
    if (pipe(toGame) != 0 || pipe(fromGame) != 0) {
        // pid_, in_ and out_ stay at -1, so send does nothing, readLine gives none and finish
        // returns -1.
        ADD_FAILURE() << "cannot make pipes: " << std::strerror(errno);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toGame[0], STDIN_FILENO);
        dup2(fromGame[1], STDOUT_FILENO);
        // The child must not keep the writing end of its own input, or it would never see that
        // input end.
        for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) close(fd);
        // These variables outrank LANG, so they have to go before LANG=C can take effect. The
        // caller's entries are applied last and can override it.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
        setenv("LANG", "C", 1);
        // putenv keeps the pointer instead of copying; the strings stay alive in the child's copy
        // of memory until execv.
        for (const auto& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves without running the test program's exit
        // handlers or flushing its copied buffers a second time, and finish then returns 127.
        _exit(127);
    }
    close(toGame[0]);
    // While the parent held this writing end open, readLine would never see the end of the game's
    // output.
    close(fromGame[1]);
    in_ = toGame[1];
    out_ = fromGame[0];
    if (pid_ < 0) ADD_FAILURE() << "cannot start " << args.front() << ": " << std::strerror(errno);
}

GameProcess::~GameProcess() {
    // A stored exit code means the process has already been waited for, and its id may by now
    // belong to another one.
    if (pid_ > 0 && !exitCode_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_})
        if (fd >= 0) close(fd);
}

void GameProcess::send(const std::string& line) {
    if (in_ < 0) return;
    std::string text = line + "\n";
    if (transcript_.is_open()) transcript_ << "> " << text << std::flush;
    // A game that has already quit closed its end: the write fails quietly and the next read says so.
    signal(SIGPIPE, SIG_IGN);
    // write may accept only part of a long script, so each round goes on from the first byte not
    // yet sent.
    for (size_t done = 0; done < text.size();) {
        ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

// A read can bring half a line or several. With "ab\ncd" in the buffer this returns "ab" and keeps
// "cd" until its newline arrives.
std::optional<std::string> GameProcess::readLine() {
    for (;;) {
        if (size_t end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            if (transcript_.is_open()) transcript_ << "< " << line << '\n' << std::flush;
            return line;
        }
        if (out_ < 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        // A closed output wakes poll as well; the read below then returns 0 and ends the wait.
        if (poll(&p, 1, kAnswerTimeoutMs) <= 0) {
            ADD_FAILURE() << "the game gave no answer in " << kAnswerTimeoutMs / 1000 << " s";
            return std::nullopt;
        }
        char chunk[4096];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) {
            // A last line without a newline is still handed out once; emptying the buffer makes
            // the next call return none.
            if (buffer_.empty()) return std::nullopt;
            if (transcript_.is_open()) transcript_ << "< " << buffer_ << '\n' << std::flush;
            return std::exchange(buffer_, {});
        }
        buffer_.append(chunk, size_t(n));
    }
}

nlohmann::json GameProcess::query(const std::string& command) {
    send(command);
    auto line = readLine();
    if (!line) {
        ADD_FAILURE() << "the game ended without answering '" << command << "'";
        // An empty object lets the caller go on reading fields with defaults after the failure is
        // recorded.
        return nlohmann::json::object();
    }
    // With exceptions off, bad JSON gives a discarded value, which is not an object, so one check
    // covers both cases.
    auto answer = nlohmann::json::parse(*line, nullptr, false);
    if (!answer.is_object()) {
        ADD_FAILURE() << "the game answered '" << command << "' with: " << *line;
        return nlohmann::json::object();
    }
    return answer;
}

int GameProcess::finish(std::vector<std::string>* rest) {
    // Setting in_ to -1 keeps a second finish or the destructor from closing the same descriptor
    // again.
    if (in_ >= 0) close(std::exchange(in_, -1));
    // The output is drained before waiting, because a game blocked on a full pipe would never
    // exit.
    while (auto line = readLine())
        if (rest) rest->push_back(*line);
    if (!exitCode_ && pid_ > 0) {
        int status = 0;
        waitpid(pid_, &status, 0);
        // A game ended by SIGKILL, signal 9, gives 137.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return exitCode_.value_or(-1);
}

std::optional<int> GameProcess::signalAndWait(int signal, double seconds) {
    if (pid_ <= 0 || exitCode_) return exitCode_;
    ::kill(pid_, signal);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the game still runs, so this looks again every 5 ms
    // until the deadline.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            // Marks the killed process as collected, so finish and the destructor do not wait for
            // it again.
            exitCode_ = -1;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exitCode_;
}

// The process id keeps test programs running at the same time apart; a leftover folder of the same
// name is emptied first.
DataDir::DataDir(const std::string& name)
    : path(std::filesystem::temp_directory_path() / ("threebars-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

DataDir::~DataDir() {
    // Taking the error code keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::vector<std::string> headlessArgs(const DataDir& data, uint64_t seed, std::vector<std::string> extra,
                                      const std::string& scriptFile) {
    std::vector<std::string> args{THREEBARS_EXECUTABLE, "--headless", "--seed", std::to_string(seed), "--data-dir",
                                  data.path.string(), "--content-dir", THREEBARS_CONTENT_DIR, "--script", scriptFile};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

ScriptRun runScript(const std::vector<std::string>& args, const std::string& script) {
    return runSideBySide({{args, script}}).front();
}

// Every game is started and sent its script before the first is waited for, so they overlap in
// time; results keep the order of the jobs.
std::vector<ScriptRun> runSideBySide(const std::vector<ScriptJob>& jobs) {
    std::vector<std::unique_ptr<GameProcess>> games;
    for (const auto& job : jobs) {
        games.push_back(std::make_unique<GameProcess>(job.args));
        games.back()->send(job.script);
    }
    std::vector<ScriptRun> runs(games.size());
    for (size_t i = 0; i < games.size(); ++i) runs[i].exitCode = games[i]->finish(&runs[i].lines);
    return runs;
}

// A file that cannot be opened gives an empty list; a bad line is recorded as a failure and left
// out.
std::vector<nlohmann::json> analyticsEvents(const DataDir& data) {
    std::vector<nlohmann::json> events;
    std::ifstream in(data.path / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_object()) events.push_back(e);
        else ADD_FAILURE() << "analytics.jsonl holds a line that is not a JSON object: " << line;
    }
    return events;
}

}  // namespace scenario
