/*
 * Runs the integer settings store against real files in a temporary folder: reload, broken input,
 * failing writes and skipped writes. Persistence is checked by building a second FileSettings on
 * the same path, so its values come from disk and not from the first object's memory. Two writers
 * derived from eng::FileWriter are handed to the store to fail or count writes, and they pass the
 * rest on to the real writer. The captured log outlives a single store, so tests clear it before
 * the step whose messages they inspect.
 */
#include "engine/core/log.h"
#include "engine/core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct SettingsFile : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // Seed and test name keep the tests of one run apart. The same pair can come up again in a
        // later run, so leftovers are removed before the folder is created.
        dir = fs::temp_directory_path() /
              ("threebars-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::log::clearCapture();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path file() const { return dir / "settings.json"; }
    // The unnamed stream is closed at the end of the statement, so the text is in the file before
    // a store opens it.
    void write(const std::string& text) const { std::ofstream(file()) << text; }
};

TEST_F(SettingsFile, ValuesSurviveAReloadAndAbsentKeysGiveTheDefault) {
    {
        eng::FileSettings s(file());
        EXPECT_FALSE(s.HasKey("Education"));
        EXPECT_EQ(s.GetInt("Education", 3), 3);
        s.SetInt("Education", 1);
        s.SetInt("Wins", -2);
        s.SetInt("Gone", 5);
        // Set and then deleted, so the reload below shows that a removal reaches the file too.
        s.DeleteKey("Gone");
    }
    eng::FileSettings again(file());
    EXPECT_EQ(again.GetInt("Education"), 1);
    EXPECT_EQ(again.GetInt("Wins"), -2);
    EXPECT_FALSE(again.HasKey("Gone"));
    EXPECT_FALSE(again.setAside());
    for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "settings.json") << "no temp left";
}

TEST_F(SettingsFile, BadFileGivesDefaultsAnErrorAndIsKeptAside) {
    // Three kinds of bad: an object cut off before its brace, valid JSON that is not an object,
    // and bytes that are not JSON at all.
    for (const char* bad : {"{\"Wins\": 3", "[1,2]", "\xff\xfe garbage"}) {
        write(bad);
        eng::log::clearCapture();
        eng::FileSettings s(file());
        EXPECT_EQ(s.GetInt("Wins", 0), 0) << bad;
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(s.setAside()) << bad;
        std::ifstream kept(*s.setAside());
        std::string text((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(text, bad) << "the bad file is kept as it was";
        bool errorLogged = false;
        for (auto& l : eng::log::captured()) errorLogged |= l.level == eng::log::Level::Error;
        EXPECT_TRUE(errorLogged) << bad;
        s.SetInt("Wins", 1);  // the game goes on and stores anew
        EXPECT_EQ(eng::FileSettings(file()).GetInt("Wins"), 1);
        // Removes the copy so that the next bad text starts without one from this round.
        fs::remove(*s.setAside());
    }
}

TEST(SettingsText, ParsesIntegerObjectsAndLeavesOutWhatDoesNotFit) {
    EXPECT_EQ(eng::parseSettingsText("{\"a\": 1, \"b\": -5}").values->at("b"), -5);
    EXPECT_TRUE(eng::parseSettingsText("{}").values->empty());
    // A value that is no integer costs only its own key: "a" is counted in `dropped` and "b"
    // stays. Text that is no object, as in the last two checks, leaves `values` itself empty.
    auto fraction = eng::parseSettingsText("{\"a\": 1.5, \"b\": 2}");
    EXPECT_EQ(fraction.values->count("a"), 0u);
    EXPECT_EQ(fraction.values->at("b"), 2);
    EXPECT_EQ(fraction.dropped.size(), 1u);
    EXPECT_FALSE(eng::parseSettingsText("").values);
    EXPECT_FALSE(eng::parseSettingsText("[1]").values);
}

}  // namespace

namespace {

// Fails every write while `failing` is set, after writing half of the text (a disk that fills up mid-way).
struct FlakyWriter : eng::FileWriter {
    bool failing = false;
    std::string reason = "No space left on device";
    std::string writeDurably(const fs::path& path, const std::string& text) override {
        if (!failing) return eng::FileWriter::writeDurably(path, text);
        // The half goes to the very path the store passes in, so settings.json can stay whole only
        // if the store writes to another path first.
        eng::FileWriter::writeDurably(path, text.substr(0, text.size() / 2));
        return reason;
    }
};

TEST_F(SettingsFile, FailedWritesKeepValuesInMemoryLogOnceRetryAndNeverHarmTheGoodFile) {
    for (const char* reason : {"No space left on device", "Read-only file system"}) {
        // The fixture's folder is made once per test, not per reason, so the file of the previous
        // round has to go.
        fs::remove(file());
        // Shared ownership lets the test flip `failing` while the store holds the same writer.
        auto writer = std::make_shared<FlakyWriter>();
        writer->reason = reason;
        eng::FileSettings s(file(), writer);
        // Puts 4 on disk as the good state that the failures below must not touch.
        s.SetInt("total_wins", 4);
        writer->failing = true;
        eng::log::clearCapture();
        s.SetInt("total_wins", 5);
        s.SetInt("played_times", 9);
        EXPECT_EQ(s.GetInt("total_wins"), 5) << "the game goes on with the values in memory";
        int errors = 0;
        for (auto& l : eng::log::captured())
            if (l.level == eng::log::Level::Error) {
                ++errors;
                EXPECT_NE(l.text.find(reason), std::string::npos) << l.text;
            }
        EXPECT_EQ(errors, 1) << "one error for a run of failures";
        // A fresh store sees only the disk: 4 there, while `s` answers 5 from memory.
        EXPECT_EQ(eng::FileSettings(file()).GetInt("total_wins"), 4) << "the good file is untouched";

        writer->failing = false;
        // Neither failed key is set again, yet 5 and 9 must reach the file, because a write
        // carries all values and not just the changed one.
        s.SetInt("music_state", 0);  // the next write retries and stores everything
        eng::FileSettings reloaded(file());
        EXPECT_EQ(reloaded.GetInt("total_wins"), 5);
        EXPECT_EQ(reloaded.GetInt("played_times"), 9);
        EXPECT_TRUE(eng::log::wasLogged(eng::log::Level::Info, "Progress is being saved to " + file().string() + " again"));
    }
}

}  // namespace

namespace {

// Counts the files written; fails them while `failing` is set.
struct CountingWriter : eng::FileWriter {
    int writes = 0;
    bool failing = false;
    std::string writeDurably(const fs::path& path, const std::string& text) override {
        // Counted before the outcome is known, so failed attempts count as well.
        ++writes;
        return failing ? "Read-only file system" : eng::FileWriter::writeDurably(path, text);
    }
};

// Setting what is already stored costs no write (a launch sets several flags it usually holds), but never
// skips a write the file still lacks: the first of a run, and every one after a failed write.
TEST_F(SettingsFile, SettingAStoredValueWritesNothingButAFailedWriteIsRetried) {
    write("{\"Intro\": 1, \"played_times\": 3}");
    auto writer = std::make_shared<CountingWriter>();
    eng::FileSettings s(file(), writer);
    s.SetInt("Intro", 1);
    EXPECT_EQ(writer->writes, 1) << "the first write of a run is made even for a value already held";
    s.SetInt("Intro", 1);
    s.SetInt("played_times", 3);
    // Adding 0 to 3 leaves 3, so the batch has no change to store.
    s.batch().add("played_times", 0).store();
    s.DeleteKey("absent");
    EXPECT_EQ(writer->writes, 1) << "nothing changed";
    s.SetInt("Intro", 2);
    s.Increment("played_times");
    // One write so far, plus one for Intro becoming 2 and one for played_times going from 3 to 4.
    EXPECT_EQ(writer->writes, 3);

    writer->failing = true;
    s.SetInt("Intro", 3);
    writer->failing = false;
    s.SetInt("Intro", 3);  // the same value: the file does not hold it yet
    // The failed attempt is the fourth write and the retry the fifth. Memory already held 3 after
    // the failure, so comparing with memory alone would have skipped the retry.
    EXPECT_EQ(writer->writes, 5);
    // These stores get no writer, so reading back does not disturb the count.
    EXPECT_EQ(eng::FileSettings(file()).GetInt("Intro"), 3);
    EXPECT_EQ(eng::FileSettings(file()).GetInt("played_times"), 4);
    EXPECT_TRUE(s.save()) << "leaving the app writes everything again";
    EXPECT_EQ(writer->writes, 6);
}

}  // namespace
