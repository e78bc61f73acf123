/*
 * Checks where the game keeps its data and cache, and how progress moves from an earlier data
 * folder into the new one. The folder rules get a fake environment, so the expected paths do not
 * depend on the real HOME. The carry-over tests plant files with EarlierFolder, call
 * carryOverEarlierData with the new folder first and the earlier one second, then inspect both
 * folders and the returned folder, carried names and problem text.
 */
#include "engine/sdl/data_folder.h"

#include "engine/core/settings.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace eng {
namespace {
namespace fs = std::filesystem;

// Stands in for reading environment variables: a missing name gives an empty string, so unset and
// empty look the same to the code under test. The map is moved into the closure, which lets the
// returned function outlive this call.
Environment environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) {
        auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    };
}

TEST(DataFolder, TheXdgRuleTakesAnAbsoluteVariableElseHomeAndOneName) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, fs::path("/x/data/threebars")},
        {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/p"}}, fs::path("/home/p/.local/share/threebars")},
        {{{"HOME", "/home/p"}}, fs::path("/home/p/.local/share/threebars")},
        {{}, std::nullopt},
    };
    // A relative variable is ignored, not joined to HOME: relative/data with HOME=/home/p still
    // gives /home/p/.local/share/threebars. With neither variable set the result is nullopt, not
    // an empty path.
    for (const Case& c : cases) EXPECT_EQ(xdgFolder("XDG_DATA_HOME", ".local/share", environment(c.env)), c.expected);
#ifdef __linux__
    // Linux follows the XDG rule, so earlier builds' folder is this one and nothing moves.
    const auto env = environment({{"HOME", "/home/p"}});
    EXPECT_EQ(platformDataFolder(env), fs::path("/home/p/.local/share/threebars"));
    EXPECT_EQ(earlierDataFolder(env, "/cwd"), *platformDataFolder(env));
#endif
    // With no HOME there is no XDG folder to name, so the earlier folder falls back to one under
    // the working directory passed in.
    EXPECT_EQ(earlierDataFolder(environment({}), "/cwd"), fs::path("/cwd/threebars-data"));
}

// The earlier folder as a player leaves it: progress in settings.json, a stored match, analytics, the log,
// kept pictures, and a symlink that must not be followed.
struct EarlierFolder {
    // root must stay declared first: members initialise in declaration order, and the other two
    // paths are built from it.
    fs::path root, earlier = root / "earlier", now = root / "now";
    explicit EarlierFolder(fs::path under) : root(std::move(under)) {
        fs::create_directories(earlier / "pictures");
        fs::create_directories(now);
        {
            FileSettings progress(earlier / "settings.json");
            progress.SetInt("played_times", 7);
            progress.SetInt("Turorial_7", 1);
        }
        // Each temporary stream closes at the end of its statement, so the contents are on disk
        // before the constructor returns.
        std::ofstream(earlier / "match.json") << "{\"match\": \"stored\"}";
        std::ofstream(earlier / "analytics.jsonl") << "{\"event\":\"Endgame\"}\n";
        std::ofstream(earlier / "threebars.log") << "an old run\n";
        std::ofstream(earlier / "pictures" / "back.qoi") << "pixels";
        std::ofstream(root / "secret") << "not the game's";
        fs::create_symlink(root / "secret", earlier / "linked.json");
    }
};

TEST(DataFolder, TheCacheFolderFollowsTheXdgRuleUnlessTheDataFolderWasChosen) {
    struct Case {
        std::map<std::string, std::string> env;
        bool chosen;
        fs::path expected;
    };
    const Case cases[] = {
        {{{"XDG_CACHE_HOME", "/x/cache"}, {"HOME", "/home/p"}}, false, "/x/cache/threebars"},
        {{{"XDG_CACHE_HOME", "relative"}, {"HOME", "/home/p"}}, false, "/home/p/.cache/threebars"},
        {{{"HOME", "/home/p"}}, false, "/home/p/.cache/threebars"},
        {{}, false, "/data/cache"},
        {{{"XDG_CACHE_HOME", "/x/cache"}, {"HOME", "/home/p"}}, true, "/data/cache"},  // a test's own folder
    };
#ifdef __linux__
    // A chosen data folder wins even over an absolute XDG_CACHE_HOME: the last case gives
    // /data/cache, not /x/cache/threebars. The same path serves when the environment names no
    // folder at all.
    for (const Case& c : cases) EXPECT_EQ(cacheFolder("/data", c.chosen, environment(c.env)), c.expected);
#endif
}

TEST(DataFolder, PlantedProgressIsFoundInTheNewFolderOnceAndTheEarlierOneIsLeftAsItWas) {
    testing_support::ScratchFolder scratch;
    EarlierFolder f(scratch.path);
    CarryOver carry = carryOverEarlierData(f.now, f.earlier);
    EXPECT_EQ(carry.problem, "");
    EXPECT_EQ(carry.folder, f.now);
    // The vectors compare element by element, so the carried names must come out in alphabetical
    // order, whatever order the directory is read in.
    EXPECT_EQ(carry.carried, (std::vector<std::string>{"analytics.jsonl", "match.json", "settings.json"}));

    FileSettings found(f.now / "settings.json");
    EXPECT_EQ(found.GetInt("played_times"), 7);
    EXPECT_EQ(found.GetInt("Turorial_7"), 1);
    EXPECT_TRUE(fs::is_regular_file(f.now / "match.json"));
    for (const char* left : {"threebars.log", "pictures", "linked.json"}) EXPECT_FALSE(fs::exists(f.now / left)) << left;
    EXPECT_TRUE(fs::is_regular_file(f.earlier / "settings.json"));
    EXPECT_TRUE(fs::is_regular_file(f.earlier / "pictures" / "back.qoi"));

    // Progress made since in the new folder is never overwritten by the earlier one.
    found.SetInt("played_times", 8);
    EXPECT_TRUE(carryOverEarlierData(f.now, f.earlier).carried.empty());
    // A second FileSettings reads the file while found is still alive, so the 8 must already have
    // reached the disk through SetInt.
    EXPECT_EQ(FileSettings(f.now / "settings.json").GetInt("played_times"), 8);
}

TEST(DataFolder, AnEarlierFolderThatIsASymlinkOrHasNoSettingsIsNotTakenFrom) {
    testing_support::ScratchFolder scratch;
    EarlierFolder f(scratch.path);
    const fs::path link = scratch.path / "link";
    fs::create_directory_symlink(f.earlier, link);
    // The link leads to a folder that does hold a real settings.json, so only its being a symlink
    // can explain the empty result. The new folder stays empty, which keeps the second call below
    // meaningful.
    EXPECT_TRUE(carryOverEarlierData(f.now, link).carried.empty());
    fs::remove(f.earlier / "settings.json");
    // The settings name now exists but leads to the secret file outside the earlier folder.
    // Following it would copy that file into the new folder.
    fs::create_symlink(scratch.path / "secret", f.earlier / "settings.json");
    CarryOver carry = carryOverEarlierData(f.now, f.earlier);
    EXPECT_TRUE(carry.carried.empty());
    EXPECT_EQ(carry.folder, f.now);
    EXPECT_FALSE(fs::exists(f.now / "settings.json"));
}

TEST(DataFolder, WhenTheCopyFailsTheEarlierFolderStaysInUseAndNothingMarksTheNewOneAsCarried) {
    testing_support::SmallDisk disk(64 * 1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    // The earlier folder on the real disk, beside the small one (whose folder is named for this test).
    const fs::path real = disk.path().string() + "-earlier";
    // This folder lies outside disk.path(), so the test clears it itself, both before use and at
    // the end.
    fs::remove_all(real);
    EarlierFolder f(real);
    // Reopening truncates the short file the fixture wrote. 256 KiB cannot fit on the 64 KiB disk,
    // so the copy is bound to fail on this name, which the problem text must then mention.
    std::ofstream(f.earlier / "analytics.jsonl") << std::string(256 * 1024, 'a');  // does not fit
    CarryOver carry = carryOverEarlierData(disk.path(), f.earlier);
    EXPECT_EQ(carry.folder, f.earlier);
    EXPECT_NE(carry.problem.find("analytics.jsonl"), std::string::npos) << carry.problem;
    // A settings.json left here after a failed copy would make the new folder look already
    // carried, while the player's progress is still in the earlier one.
    EXPECT_FALSE(fs::exists(disk.path() / "settings.json"));
    EXPECT_EQ(FileSettings(f.earlier / "settings.json").GetInt("played_times"), 7);
    fs::remove_all(real);
}

}  // namespace
}  // namespace eng
