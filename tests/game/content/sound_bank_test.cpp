/*
 * Loads the shipped sound bank and checks that the listed effects and themes are present and have
 * usable lengths and edges. Any line logged while loading counts as a failure, so the capture is
 * cleared just before.
 */
#include "engine/audio/synth.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path kBank = std::filesystem::path(THREEBARS_CONTENT_DIR) / "sound" / "sounds.json";

TEST(SoundBank, HoldsEverySoundTheGamePlaysAndTheThemesLoopCleanly) {
    eng::log::clearCapture();
    const auto bank = eng::loadSoundBank(kBank);
    for (const auto& line : eng::log::captured()) ADD_FAILURE() << "loading the sounds logged: " << line.text;

    for (const char* effect : {"deal", "bot_turn", "player_turn", "event", "chip", "respect_full", "miss", "menu_enter",
                               "button_citizen", "button_chef", "button_about", "cards_through"}) {
        ASSERT_TRUE(bank.contains(effect)) << effect;
        const auto& clip = *bank.at(effect);
        // played many times a match: short, and silent at both ends so it never clicks
        EXPECT_GT(clip.length(), 0.02f) << effect;
        EXPECT_LT(clip.length(), 1.5f) << effect;
        // The two end samples share one limit: 40 and -30 add up to 70 and fail.
        EXPECT_LT(std::abs(clip.samples.front()) + std::abs(clip.samples.back()), 64) << effect;
    }
    for (const char* theme : {"menu_theme", "match_theme"}) {
        ASSERT_TRUE(bank.contains(theme)) << theme;
        const auto& s = bank.at(theme)->samples;
        ASSERT_GT(s.size(), 44100u * 8) << theme << " is too short a loop to stay pleasant";
        int step = 0;
        // The largest jump between neighbouring samples is the measure for the seam: if it is 900,
        // a jump of 700 from the last sample back to the first passes and 1000 fails.
        for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.back() - s.front()), step) << theme << " clicks where it loops";
    }
}

}  // namespace
