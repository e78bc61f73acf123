// The player's settings and statistics keys hold only what the game can use: a file carrying a value
// out of a key's range loses that value alone, and every other key is kept.
#include "engine/core/settings.h"
#include "game/shell/stored_keys.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>

namespace game {
namespace {

struct KeyCase {
    const char* key;
    const char* stored;  // as the file holds it
    int read;            // as the game reads it (a counter out of range: its nearer limit); kAbsent when reset
};
constexpr int kAbsent = INT_MIN;

TEST(StoredKeys, AValueOutsideItsKeysRangeIsDroppedForThatKeyAlone) {
    const KeyCase cases[] = {
        {"music_volume", "101", kAbsent},       {"music_volume", "-1", kAbsent},
        {"effects_volume", "250", kAbsent},     {"effects_volume", "40", 40},
        {"animation_speed", "99", kAbsent},     {"animation_speed", "1000", kAbsent},
        {"animation_speed", "150", 150},        {"effects_state", "2", kAbsent},
        {"vibration_state", "-1", kAbsent},     {"text_size", "7", kAbsent},
        {"tap_to_play", "1", 1},                {"stats_prisoner_wins", "-3", 0},
        {"stats_warden_losses", "12", 12},      {"stats_streak", "18446744073709551615", INT_MAX},
        {"stats_best_streak", "3000000000", INT_MAX}, {"stats_longest_match", "1.5", kAbsent},
    };
    for (const KeyCase& c : cases) {
        testing_support::ScratchFolder folder;
        const auto file = folder.path / "settings.json";
        std::ofstream(file) << "{\"settings_format\": 1, \"played_times\": 4, \"" << c.key << "\": " << c.stored << "}";
        eng::FileSettings settings(file, nullptr, storedKeyRanges());
        if (c.read == kAbsent)
            EXPECT_FALSE(settings.HasKey(c.key)) << c.key << " = " << c.stored;
        else
            EXPECT_EQ(settings.GetInt(c.key, kAbsent), c.read) << c.key << " = " << c.stored;
        EXPECT_EQ(settings.GetInt("played_times", 0), 4) << "the other keys stay, " << c.key << " = " << c.stored;
    }
}

}  // namespace
}  // namespace game
