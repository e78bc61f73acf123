/*
 * Reports events to FileAnalytics and reads the resulting file back as one JSON value per line.
 * The tests cover the shape of a line, the size limit, and what happens when something other than
 * a regular file stands at the path or the disk fills up. Log capture is global, so a test that
 * checks messages clears it before the calls it is interested in.
 */
#include "temp_dir.h"

#include "engine/core/log.h"
#include "engine/services/analytics.h"

#include <nlohmann/json.hpp>

#include "tests/support/scratch_folder.h"

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Parsing runs with exceptions off, so a torn line yields a discarded value and a test failure
// instead of a throw. The value is still added, so the size counts broken lines too. A file that
// cannot be opened gives an empty list.
std::vector<nlohmann::json> linesOf(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto json = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << "not JSON: " << line;
        out.push_back(json);
    }
    return out;
}

TEST(FileAnalytics, WritesOneJsonLinePerEventAndLogsIt) {
    TempDir dir;
    auto file = dir.path / "data" / "analytics.jsonl";
    FileAnalytics analytics(file);
    log::clearCapture();
    analytics.report("Endgame", R"({"result":"win", "played":"3"})");
    // The text holds a raw newline, which has to be escaped in the file; written as it is, it
    // would split the event and the count of two lines would fail.
    analytics.report("Bot played", "id 7, \"quoted\"\nand broken");

    auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Endgame");
    EXPECT_EQ(lines[0]["data"]["played"], "3");
    EXPECT_EQ(lines[0]["text"], R"({"result":"win", "played":"3"})") << "the report as it was sent, spacing included";
    EXPECT_TRUE(lines[0]["time"].is_number());
    EXPECT_EQ(lines[1]["data"], "id 7, \"quoted\"\nand broken") << "a text that is not JSON is kept as a string";
    EXPECT_TRUE(log::wasLogged(log::Level::Info, R"(Analytics event "Endgame": {"result":"win", "played":"3"})"));
}

TEST(FileAnalytics, StaysUnderItsLimitByDroppingTheOldestLines) {
    TempDir dir;
    auto file = dir.path / "analytics.jsonl";
    FileAnalytics analytics(file, 1000);
    for (int i = 0; i < 100; ++i) analytics.report("Bot played", "{\"id\":" + std::to_string(i) + "}");

    EXPECT_LE(std::filesystem::file_size(file), 1000u);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "analytics.jsonl.1")) << "one file, not two";
    auto lines = linesOf(file);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines.back()["data"]["id"], 99) << "the newest event is kept";
    EXPECT_GT(lines.front()["data"]["id"], 0) << "the oldest are dropped";
    // Ids that rise by exactly one, ending at 99, show that lines are dropped from the front only,
    // with no gaps in what remains.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i]["data"]["id"], lines[i - 1]["data"]["id"].get<int>() + 1);
    EXPECT_EQ(lines.back()["format"], FileAnalytics::kFormat);
}

// Whatever stands where the analytics file goes: never waited on, never written through.
TEST(FileAnalytics, AFIFOFolderOrSymlinkInItsPlaceIsMovedAside) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& at, const std::filesystem::path& victim)> plant;
    };
    // Opening a FIFO for writing waits, or fails when non-blocking, while nobody reads it. With a
    // reader the open succeeds, so that case needs the file's type to be looked at; the descriptor
    // stays open so that the reader still exists when the event is reported.
    const Case cases[] = {
        {"FIFO", [](auto& at, auto&) { ::mkfifo(at.c_str(), 0644); }},
        {"FIFO with a reader", [](auto& at, auto&) { ::mkfifo(at.c_str(), 0644); ::open(at.c_str(), O_RDONLY | O_NONBLOCK); }},
        {"folder", [](auto& at, auto&) { std::filesystem::create_directories(at / "x"); }},
        {"symlink", [](auto& at, auto& victim) { std::filesystem::create_symlink(victim, at); }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        auto file = dir.path / "analytics.jsonl";
        auto victim = dir.path / "victim";
        std::ofstream(victim) << "keep";
        c.plant(file, victim);
        log::clearCapture();
        FileAnalytics analytics(file);
        analytics.report("Endgame", "{}");
        // symlink_status does not follow links, so a symlink left in place would fail here even
        // though its target is a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << c.name;
        EXPECT_EQ(linesOf(file).size(), 1u) << c.name;
        std::ifstream in(victim);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep") << c.name;
        bool warned = false;
        for (auto& l : log::captured()) warned |= l.text.find("not a file; it was moved to") != std::string::npos;
        EXPECT_TRUE(warned) << c.name;
    }
}

TEST(FileAnalytics, AFullDiskLeavesNoTornLine) {
    testing_support::SmallDisk disk(16 * 1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    auto file = disk.path() / "analytics.jsonl";
    FileAnalytics analytics(file);
    std::string big(700, 'x');
    // Sixty events of over 700 bytes come to more than 42000, far beyond the 16384 asked for the
    // disk, so later writes must run out of room. linesOf fails the test on any partial line.
    for (int i = 0; i < 60; ++i) analytics.report("Endgame", "{\"pad\":\"" + big + "\"}");
    for (auto& line : linesOf(file)) EXPECT_EQ(line["event"], "Endgame");
    // makeRoom gives the space back by removing the analytics file itself.
    EXPECT_TRUE(FileAnalytics::makeRoom(file));
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
