// Stored counters at the int limit: the launch count and the match counters saturate, and the bot's level
// is computed from them without overflowing.
#include "engine/core/runtime.h"
#include "game/content/match_content.h"
#include "game/resolution/stored_result.h"
#include "game/shell/main_menu.h"
#include "game/shell/stored_keys.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// Starts at the limit because one more increment of a signed int is undefined behaviour, so each
// counter must stop at kMax instead of wrapping.
TEST(CounterLimits, CountersStopAtTheLimitAndTheBotLevelStaysInRange) {
    auto settings = std::make_unique<eng::MemorySettings>();
    settings->setRanges(game::storedKeyRanges());
    for (const char* key : {"launched_times", "played_times", "total_wins", "total_loses"}) settings->SetInt(key, kMax);
    // The settings move into the runtime here, so they are filled first and read back through
    // runtime.settings().
    eng::Runtime runtime(std::move(settings), 1);
    game::mainMenu::RunAtStartup(runtime);
    EXPECT_EQ(runtime.settings().GetInt("launched_times"), kMax);
    // One win and one loss, so both totals are pushed against the limit, and the play count twice.
    for (bool win : {true, false}) EXPECT_EQ(game::storeMatchResult(runtime.settings(), {win}), kMax);
    EXPECT_EQ(runtime.settings().GetInt("total_wins"), kMax);
    EXPECT_EQ(runtime.settings().GetInt("total_loses"), kMax);

    const auto content = game::loadMatchContent(THREEBARS_CONTENT_DIR);
    // Stops the test on failure, since the next line dereferences the content.
    ASSERT_TRUE(content.content) << content.error;
    const game::BotDifficulty& bot = content.content->botDifficulty;
    // The two counts of the first pair would not fit in an int if added, nor would kMax / 3 plus
    // kMax.
    for (auto [wins, losses] : {std::pair{kMax, kMax}, std::pair{kMax, 0}, std::pair{0, kMax}, std::pair{kMax / 3, kMax}}) {
        const int level = bot.level(wins, losses);
        EXPECT_GE(level, 0) << wins << " " << losses;
        EXPECT_LE(level, bot.strongestLevel()) << wins << " " << losses;
    }
    EXPECT_EQ(bot.level(0, kMax), 0) << "many losses: the easiest bot";
    EXPECT_EQ(bot.level(kMax, 0), bot.strongestLevel()) << "many wins: the hardest bot";
}

}  // namespace
