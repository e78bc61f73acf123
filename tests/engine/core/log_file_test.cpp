// The data folder's log: rotated so it never takes more than three files of 1 MB, moved aside when something
// that is not a file stands in its place, and emptied when progress needs the room.
#include "engine/core/log.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using testing_support::readAll;

TEST(LogFile, RotatesIntoAtMostThreeFilesOfOneMegabyte) {
    testing_support::ScratchFolder folder;
    const fs::path file = folder.path / "threebars.log";
    eng::log::openFile(file);
    const std::string filler(200, 'x');
    // Each line is over 200 bytes, so the total exceeds what three files can hold and the oldest
    // lines have to go.
    for (int i = 0; i < 25000; ++i) eng::log::info("line {} {}", i, filler);  // about 5.5 MB
    eng::log::info("the last line");
    // Sizes are read from disk below, so nothing may still sit in the logger's buffer.
    eng::log::logger().flush();
    uintmax_t total = 0;
    int files = 0;
    for (auto& e : fs::directory_iterator(folder.path)) {
        ++files;
        EXPECT_LE(fs::file_size(e.path()), eng::log::kMaxLogBytes) << e.path();
        total += fs::file_size(e.path());
    }
    EXPECT_EQ(files, eng::log::kLogFiles);
    EXPECT_GT(total, 2 * eng::log::kMaxLogBytes) << "the rotated files keep the recent past";
    EXPECT_NE(readAll(file).find("the last line"), std::string::npos);

    // Making room removes the rotated files and empties the current one, which must stay open for
    // logging.
    EXPECT_TRUE(eng::log::makeRoom());
    EXPECT_FALSE(fs::exists(folder.path / "threebars.log.1"));
    EXPECT_FALSE(fs::exists(folder.path / "threebars.log.2"));
    EXPECT_EQ(fs::file_size(file), 0u);
    eng::log::info("after making room");
    // Read with no flush in between, so the new line has to reach the file by itself.
    EXPECT_NE(readAll(file).find("after making room"), std::string::npos);
}

TEST(LogFile, AFIFOFolderOrSymlinkInItsPlaceIsMovedAsideAndNeverWaitedOn) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& at, const fs::path& victim)> plant;
    };
    // Opening a FIFO for writing normally blocks until someone reads, which would hang the launch.
    // With a reader present the open would succeed and the log would vanish into the pipe, so that
    // case is tried too; O_NONBLOCK lets the reading end open without a writer.
    const Case cases[] = {
        {"FIFO", [](auto& at, auto&) { ::mkfifo(at.c_str(), 0644); }},
        {"FIFO with a reader", [](auto& at, auto&) { ::mkfifo(at.c_str(), 0644); ::open(at.c_str(), O_RDONLY | O_NONBLOCK); }},
        {"folder", [](auto& at, auto&) { fs::create_directories(at / "x"); }},
        {"symlink", [](auto& at, auto& victim) { fs::create_symlink(victim, at); }},
    };
    for (const Case& c : cases) {
        testing_support::ScratchFolder folder;
        const fs::path file = folder.path / "threebars.log";
        // The target of the symlink case. Had the log been opened through the link, "keep" would
        // not be all it holds.
        const fs::path victim = folder.path / "victim";
        std::ofstream(victim) << "keep";
        c.plant(file, victim);
        // Cleared for each case, so the warning of an earlier one cannot count for this one.
        eng::log::clearCapture();
        eng::log::openFile(file);
        eng::log::info("written to the new log");
        // symlink_status does not follow links, so a link left in place would fail here even
        // though it points to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << c.name;
        EXPECT_NE(readAll(file).find("written to the new log"), std::string::npos) << c.name;
        EXPECT_EQ(readAll(victim), "keep") << c.name;
        bool warned = false;
        for (auto& l : eng::log::captured()) warned |= l.text.find("not a file; it was moved to") != std::string::npos;
        EXPECT_TRUE(warned) << c.name;
    }
}

}  // namespace
