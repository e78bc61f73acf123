// The player's own data folder, found with no --data-dir: progress planted where earlier builds kept it is
// what the game reads.
#include "game_process.h"

#include "engine/core/settings.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace scenario {
namespace {
namespace fs = std::filesystem;

TEST(PlayerDataFolder, ProgressPlantedWhereEarlierBuildsKeptItIsFound) {
    testing_support::ScratchFolder home;
    {
        eng::FileSettings planted(home.path / ".local" / "share" / "threebars" / "settings.json");
        planted.SetInt("played_times", 12);
        planted.SetInt("total_wins", 5);
    }
    setenv("HOME", home.path.c_str(), 1);
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "THREEBARS_DATA_DIR"}) unsetenv(name);
    GameProcess game({THREEBARS_EXECUTABLE, "--headless", "--seed", "1", "--content-dir", THREEBARS_CONTENT_DIR,
                      "--script", "-"});
    const nlohmann::json prefs = game.prefs();
    EXPECT_EQ(prefs.value("played_times", 0), 12) << prefs.dump();
    EXPECT_EQ(prefs.value("total_wins", 0), 5) << prefs.dump();
    EXPECT_EQ(game.finish(), 0);
}

}  // namespace
}  // namespace scenario
