// Stored progress under attack: values that do not fit, counters at their limits, files of a newer format,
// files that may not be read, things that are not files where the settings live, and a full disk.
#include "engine/core/log.h"
#include "engine/core/plain_file.h"
#include "engine/core/settings.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

eng::KeyRanges ranges() {
    return {{"played_times", {0, kMax, true}}, {"policy", {0, 1, false}}, {"Locale", {0, 255, false}}};
}

using testing_support::readAll;

bool errorLoggedWith(const std::string& part) {
    for (auto& l : eng::log::captured())
        if (l.level == eng::log::Level::Error && l.text.find(part) != std::string::npos) return true;
    return false;
}

struct StoredProgress : ::testing::Test {
    testing_support::ScratchFolder folder;
    fs::path file() const { return folder.path / "settings.json"; }
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    void SetUp() override { eng::log::clearCapture(); }
};

// Each stored value that does not fit its key is reset alone: the other keys are kept, a copy of the file
// is kept aside and named in the log, and the player is told once.
TEST_F(StoredProgress, AValueThatDoesNotFitIsResetForItsKeyOnly) {
    struct Case {
        const char* stored;          // the JSON value stored under `key`
        const char* key;
        std::optional<int> expected;  // none: read as absent
    };
    const Case cases[] = {
        {"2147483647", "played_times", kMax},
        {"2147483648", "played_times", kMax},            // a counter beyond its limit is the limit
        {"18446744073709551615", "played_times", kMax},  // never -1
        {"-3", "played_times", 0},
        {"\"three\"", "played_times", std::nullopt},
        {"7", "policy", std::nullopt},
        {"1.5", "Locale", std::nullopt},
        {"[1]", "Locale", std::nullopt},
        {"99999999999", "Wins", std::nullopt},  // a key without a range still holds 32 bits only
        {"18446744073709551615", "Wins", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("{\"Education\": 1, \"") + c.key + "\": " + c.stored + "}";
        write(text);
        eng::log::clearCapture();
        eng::FileSettings s(file(), nullptr, ranges());
        EXPECT_EQ(s.GetInt("Education"), 1) << text << ": the other keys are kept";
        if (c.expected) EXPECT_EQ(s.GetInt(c.key, -99), *c.expected) << text;
        else EXPECT_FALSE(s.HasKey(c.key)) << text;
        const bool fits = std::string(c.stored) == "2147483647";
        auto notice = s.takeNotice();
        if (fits) {
            EXPECT_FALSE(notice) << text;
            EXPECT_FALSE(s.setAside()) << text;
            continue;
        }
        ASSERT_TRUE(notice) << text;
        EXPECT_EQ(notice->kind, eng::StorageNotice::Kind::ValuesReset) << text;
        EXPECT_TRUE(notice->saving);
        ASSERT_TRUE(s.setAside()) << text;
        EXPECT_EQ(notice->keptAs, s.setAside());
        EXPECT_EQ(readAll(*s.setAside()), text) << "the copy holds the file as it was";
        EXPECT_TRUE(errorLoggedWith(s.setAside()->string())) << "the log names the copy";
        EXPECT_TRUE(errorLoggedWith(c.key)) << "the log names the key";
        EXPECT_FALSE(s.takeNotice()) << "the notice is given once";
        fs::remove(*s.setAside());
    }
}

TEST_F(StoredProgress, CountersSaturateAndABatchIsOneWrite) {
    struct CountingWriter : eng::FileWriter {
        int writes = 0;
        std::string writeDurably(const fs::path& path, const std::string& text) override {
            ++writes;
            return eng::FileWriter::writeDurably(path, text);
        }
    };
    auto writer = std::make_shared<CountingWriter>();
    eng::FileSettings s(file(), writer, ranges());
    s.SetInt("played_times", kMax - 1);
    s.Increment("played_times");
    s.Increment("played_times");
    EXPECT_EQ(s.GetInt("played_times"), kMax) << "a counter stops at its limit instead of wrapping";
    s.SetInt("played_times", -5);
    EXPECT_EQ(s.GetInt("played_times"), 0);
    s.SetInt("unranged", kMax);
    s.Increment("unranged");
    EXPECT_EQ(s.GetInt("unranged"), kMax) << "any key stops at the int limit";

    const int before = writer->writes;
    EXPECT_TRUE(s.batch().add("played_times", 1).add("total_wins", 1).set("policy", 1).remove("unranged").store());
    EXPECT_EQ(writer->writes, before + 1) << "the values that change together are one write";
    eng::FileSettings reloaded(file(), nullptr, ranges());
    EXPECT_EQ(reloaded.GetInt("played_times"), 1);
    EXPECT_EQ(reloaded.GetInt("total_wins"), 1);
    EXPECT_EQ(reloaded.GetInt("policy"), 1);
    EXPECT_FALSE(reloaded.HasKey("unranged"));
}

TEST_F(StoredProgress, TheFileCarriesItsFormatAndANewerOneIsLeftAlone) {
    {
        eng::FileSettings s(file());
        s.SetInt("Education", 1);
    }
    EXPECT_NE(readAll(file()).find("\"settings_format\": 1"), std::string::npos) << readAll(file());
    eng::FileSettings same(file());
    EXPECT_FALSE(same.HasKey("settings_format")) << "the format is not a setting";
    EXPECT_TRUE(same.writing());

    const std::string newer = "{\"Education\": 1, \"played_times\": 4, \"settings_format\": 2, \"extra\": {\"a\": 1}}";
    write(newer);
    eng::log::clearCapture();
    eng::FileSettings s(file(), nullptr, ranges());
    EXPECT_EQ(s.GetInt("played_times"), 4) << "the game plays on with what it can read";
    EXPECT_FALSE(s.writing());
    s.SetInt("played_times", 5);
    s.batch().add("total_wins", 1).store();
    EXPECT_EQ(s.GetInt("played_times"), 5) << "the game plays from memory";
    EXPECT_EQ(readAll(file()), newer) << "a newer file is never overwritten";
    EXPECT_FALSE(fs::exists(folder.path / "settings.json.new"));
    auto notice = s.takeNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->kind, eng::StorageNotice::Kind::NewerFormat);
    EXPECT_FALSE(notice->saving);
    EXPECT_TRUE(errorLoggedWith("newer version"));
}

// A file the game may not read is no proof of a broken file: it stays where it is and nothing replaces it.
// Root reads anything, so the check runs in a child that gives up root first.
TEST_F(StoredProgress, AFileThatMayNotBeReadIsLeftInPlaceAndNeverWritten) {
    const std::string stored = "{\"played_times\": 40, \"total_wins\": 30}";
    write(stored);
    ::chmod(file().c_str(), 0);
    ::chmod(folder.path.c_str(), 0777);
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
        eng::FileSettings s(file(), nullptr, ranges());
        if (s.writing()) _exit(11);
        s.SetInt("played_times", 1);
        s.Increment("total_wins");
        auto notice = s.takeNotice();
        if (!notice || notice->kind != eng::StorageNotice::Kind::Unreadable || notice->saving) _exit(12);
        if (s.GetInt("played_times") != 1) _exit(13);
        _exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::chmod(file().c_str(), 0644);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 10) << "could not give up root to test it";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in the child";
    EXPECT_EQ(readAll(file()), stored) << "the file is left as it was";
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(folder.path)) ++entries;
    EXPECT_EQ(entries, 1) << "nothing set aside, nothing written beside it";
}

// Things that are not files where the settings are read or their temporary is written: never waited on,
// never written through; the settings end up a plain file.
TEST_F(StoredProgress, NoFIFOFolderOrSymlinkHangsOrRedirectsTheSettings) {
    const fs::path victim = folder.path / "victim.txt";
    struct Case {
        const char* name;
        std::function<void(const fs::path& at)> plant;
        bool atTemporary;  // planted at "settings.json.new" rather than "settings.json"
    };
    const Case cases[] = {
        {"FIFO as the file", [](const fs::path& at) { ::mkfifo(at.c_str(), 0644); }, false},
        {"folder as the file", [](const fs::path& at) { fs::create_directories(at / "x"); }, false},
        {"symlink to a FIFO as the file",
         [&](const fs::path& at) {
             ::mkfifo((folder.path / "pipe").c_str(), 0644);
             fs::create_symlink(folder.path / "pipe", at);
         },
         false},
        {"symlink to a device as the file", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, false},
        {"FIFO as the temporary", [](const fs::path& at) { ::mkfifo(at.c_str(), 0644); }, true},
        {"folder as the temporary", [](const fs::path& at) { fs::create_directories(at / "x"); }, true},
        {"symlink as the temporary", [&](const fs::path& at) { fs::create_symlink(victim, at); }, true},
        {"dangling symlink as the temporary",
         [&](const fs::path& at) { fs::create_symlink(folder.path / "nowhere", at); }, true},
    };
    for (const Case& c : cases) {
        for (auto& e : fs::directory_iterator(folder.path)) fs::remove_all(e.path());
        std::ofstream(victim) << "keep me";
        fs::path at = file();
        if (c.atTemporary) {
            write("{\"played_times\": 3}");
            at += ".new";
        }
        c.plant(at);
        eng::log::clearCapture();
        eng::FileSettings s(file(), nullptr, ranges());  // would hang on a FIFO
        EXPECT_EQ(s.GetInt("played_times"), c.atTemporary ? 3 : 0) << c.name;
        if (!c.atTemporary) {
            EXPECT_TRUE(s.setAside()) << c.name;
            EXPECT_TRUE(errorLoggedWith("not a file")) << c.name;
        }
        s.SetInt("played_times", 9);  // would write into the FIFO or through the link
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file()))) << c.name << ": settings.json is a plain file";
        EXPECT_EQ(eng::FileSettings(file(), nullptr, ranges()).GetInt("played_times"), 9) << c.name;
        EXPECT_EQ(readAll(victim), "keep me") << c.name << ": nothing written through a link";
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path / "settings.json.new")) && !c.atTemporary) << c.name;
    }
}

// A disk full of log and analytics: the settings write makes room (it is called once) and stores progress.
TEST_F(StoredProgress, OnAFullDiskTheLogAndAnalyticsGiveWayToProgress) {
    testing_support::SmallDisk disk(64 * 1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const fs::path settingsFile = disk.path() / "settings.json";
    eng::FileSettings s(settingsFile, nullptr, ranges());
    s.SetInt("played_times", 1);
    {  // the log fills every byte that is left
        std::ofstream log(disk.path() / "threebars.log", std::ios::binary);
        std::string block(4096, 'x');
        while (log.write(block.data(), block.size())) {
        }
    }
    int calls = 0;
    s.setMakeRoom([&] {
        ++calls;
        return fs::remove(disk.path() / "threebars.log");
    });
    s.batch().add("played_times", 1).add("total_wins", 1).store();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(eng::FileSettings(settingsFile, nullptr, ranges()).GetInt("played_times"), 2);
    EXPECT_FALSE(s.takeNotice()) << "progress is being saved: nothing to tell";

    // Full with something that cannot give way: the player is told progress is not being saved.
    {
        std::ofstream filler(disk.path() / "other", std::ios::binary);
        std::string block(4096, 'y');
        while (filler.write(block.data(), block.size())) {
        }
    }
    s.setMakeRoom([] { return false; });
    s.Increment("played_times");
    auto notice = s.takeNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->kind, eng::StorageNotice::Kind::NotSaving);
    EXPECT_EQ(eng::FileSettings(settingsFile, nullptr, ranges()).GetInt("played_times"), 2) << "the good file stays";
    EXPECT_FALSE(fs::exists(disk.path() / "settings.json.new"));
}

}  // namespace
