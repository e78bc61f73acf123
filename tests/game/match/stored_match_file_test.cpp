// The stored match's file is written behind the frames: what a flush finds on the disk, and a failing disk.
#include "engine/core/log.h"
#include "game/match/stored_match.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using testing_support::readAll;

// The number n tells snapshots apart, so a test can see which store reached the disk.
game::MatchSnapshot cleanPoint(int n) {
    game::MatchSnapshot m;
    m.matchId = 4;
    m.cleanPoints = n;
    return m;
}

// Fails every write while `failing` is set.
struct FailingWriter : eng::FileWriter {
    // Atomic because the test flips it while a write may be running on another thread.
    std::atomic<bool> failing = false;
    std::string writeDurably(const fs::path& path, const std::string& text) override {
        return failing ? "No space left on device" : eng::FileWriter::writeDurably(path, text);
    }
};

TEST(StoredMatchFile, AFlushFindsTheLastCleanPointOnTheDiskAndADiscardGone) {
    testing_support::ScratchFolder folder;
    const fs::path path = folder.path / "match.json";
    game::StoredMatchFile file(path);
    // Nothing is flushed between these stores, so the test asks only for the last of them, point
    // 5, and not for a file of each.
    for (int n = 1; n <= 5; ++n) file.store(cleanPoint(n), "stamp");
    EXPECT_TRUE(file.flush("stamp"));
    EXPECT_EQ(readAll(path), game::storedMatchText(cleanPoint(5), "stamp"));
    EXPECT_EQ(file.stored()->cleanPoints, 5);

    file.store(cleanPoint(6), "stamp");
    file.discard();  // a new match: the removal comes after the write before it
    EXPECT_TRUE(file.flush("stamp"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(folder.path / "match.json.new"));
}

TEST(StoredMatchFile, AFailedWriteLogsOnceKeepsTheOldFileAndTheFlushWritesItWhenTheDiskAllows) {
    testing_support::ScratchFolder folder;
    const fs::path path = folder.path / "match.json";
    auto writer = std::make_shared<FailingWriter>();
    game::StoredMatchFile file(path, writer);
    // One good write comes first, so that the failing ones have an old file to spare.
    file.store(cleanPoint(1), "stamp");
    ASSERT_TRUE(file.flush("stamp"));
    writer->failing = true;
    eng::log::clearCapture();
    file.store(cleanPoint(2), "stamp");
    // Flushing between the two stores makes the disk refuse point 2 before point 3 arrives.
    // Without it both might end in a single failed write, and one error line would prove nothing.
    file.flush("stamp");
    file.store(cleanPoint(3), "stamp");
    EXPECT_FALSE(file.flush("stamp")) << "the disk is still full";
    int errors = 0;
    // The comparison adds 1 for a line at Error level and 0 for other levels.
    for (const auto& line : eng::log::captured()) errors += line.level == eng::log::Level::Error;
    EXPECT_EQ(errors, 1) << "one line for a run of failures";
    EXPECT_EQ(readAll(path), game::storedMatchText(cleanPoint(1), "stamp")) << "the old clean point stays whole";

    // No store follows the repair, so the flush must still hold point 3 from the failed attempts
    // and write it by itself. Point 2 is not expected on the disk any more.
    writer->failing = false;
    EXPECT_TRUE(file.flush("stamp")) << "the app goes to the background: the last clean point is written again";
    EXPECT_EQ(readAll(path), game::storedMatchText(cleanPoint(3), "stamp"));
}

}  // namespace
