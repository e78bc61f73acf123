/*
 * Checks that a sound bank gives the same clips whichever way it is loaded. A bank synthesised
 * directly by loadSoundBank serves as the reference, and the pending bank's names, lengths and
 * samples are compared with it. With the Later mode the clips exist at once without samples;
 * renderLater asks for these, and they arrive on the clips that copies of the bank share.
 */
#include "engine/audio/pending_sound_bank.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

TEST(PendingSoundBank, EveryWayOfLoadingGivesTheClipsOfTheBankWithTheirExactLengths) {
    const testing_support::ScratchFolder folder;
    const auto file = folder.path / "bank.json";
    // The click ends with its second note at 0.05 + 0.137 = 0.187 s, or 8246.7 samples at 44100 a
    // second, so a length worked out without rendering has to be rounded just as the synthesiser
    // does it.
    std::ofstream(file) << R"({"click": {"notes": [{"duration": 0.1}, {"wave": "noise", "start": 0.05, "duration": 0.137}]},
                               "theme": {"tempo": 100, "bars": [[{"pitch": "C4", "beat": 3, "beats": 2}], []]},
                               "broken": {"notes": [{"duration": 0.1, "wave": "saw"}]}})";
    const auto synthesised = eng::loadSoundBank(file);
    // The recipe "broken" names an unknown wave and is left out, so two of the three remain.
    ASSERT_EQ(synthesised.size(), 2u);

    const struct {
        eng::SoundBankLoading loading;
        bool keepsSamples;
    } cases[] = {{eng::SoundBankLoading::Now, true},
                 {eng::SoundBankLoading::InBackground, true},
                 {eng::SoundBankLoading::LengthsOnly, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.loading));
        // The reference load above reported the same bad recipe; without clearing, its line would
        // satisfy the check below.
        eng::log::clearCapture();
        const eng::PendingSoundBank bank(file, c.loading);
        // Captured before the first call of clips(), so the error must come from building the bank
        // and not from fetching its clips.
        const auto lines = eng::log::captured();  // before the clips are asked for
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const eng::log::Line& l) {
            return l.level == eng::log::Level::Error && l.text.find("\"broken\"") != std::string::npos;
        })) << "a bad recipe is reported while the bank loads, however its clips are rendered";

        ASSERT_EQ(bank.clips().size(), synthesised.size());
        for (const auto& [name, expected] : synthesised) {
            ASSERT_TRUE(bank.clips().contains(name)) << name;
            const eng::AudioClip& clip = *bank.clips().at(name);
            EXPECT_EQ(clip.name, name);
            EXPECT_EQ(clip.sampleRate, expected->sampleRate) << name;
            // sampleCount() has to be right even for a clip that holds no samples, as with
            // LengthsOnly.
            EXPECT_EQ(clip.sampleCount(), expected->samples.size()) << name;
            EXPECT_EQ(clip.length(), expected->length()) << name;
            if (c.keepsSamples) {
                EXPECT_EQ(clip.samples, expected->samples) << name;
            } else {
                EXPECT_TRUE(clip.samples.empty()) << name;
            }
        }
    }
    EXPECT_TRUE(eng::PendingSoundBank{}.clips().empty());
}

TEST(PendingSoundBank, ALaterBankHandsOutItsClipsAtOnceAndTheirSamplesArriveOnceAsked) {
    const testing_support::ScratchFolder folder;
    const auto file = folder.path / "bank.json";
    std::ofstream(file) << R"({"click": {"notes": [{"duration": 0.1}, {"wave": "noise", "start": 0.05, "duration": 0.137}]},
                               "theme": {"tempo": 100, "bars": [[{"pitch": "C4", "beat": 3, "beats": 2}], []]}})";
    const auto synthesised = eng::loadSoundBank(file);
    eng::PendingSoundBank bank(file, eng::SoundBankLoading::Later);
    // With the file gone, everything needed for rendering must have been read by the constructor.
    std::filesystem::remove(file);
    // Copied before anything is rendered. Samples are then requested through bank and awaited
    // through copy, which works because both hold the same clip objects.
    const eng::PendingSoundBank copy = bank;  // a scene's copy plays the same clips
    ASSERT_EQ(copy.clips().size(), synthesised.size());
    for (const auto& [name, clip] : copy.clips()) {
        EXPECT_TRUE(clip->waitsForSamples()) << name << ": nothing is synthesised before it is asked for";
        EXPECT_TRUE(clip->playable().empty()) << name;
        EXPECT_EQ(clip->length(), synthesised.at(name)->length()) << name;
    }

    // Each call asks for more and returns true as long as there was something to ask for. It
    // doesn't wait for the samples, hence the polling below.
    while (bank.renderLater()) {
    }
    EXPECT_FALSE(bank.renderLater()) << "nothing is left to ask for";
    // 1000 rounds of 10 ms give the samples up to ten seconds, and the loop ends early once no
    // clip is waiting.
    for (int waited = 0; waited < 1000; ++waited) {
        const auto& clips = copy.clips();
        if (std::none_of(clips.begin(), clips.end(), [](const auto& c) { return c.second->waitsForSamples(); })) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (const auto& [name, clip] : copy.clips()) {
        ASSERT_FALSE(clip->waitsForSamples()) << name << " still waits after ten seconds";
        EXPECT_EQ(clip->playable(), synthesised.at(name)->samples) << name;
        EXPECT_EQ(clip->length(), synthesised.at(name)->length()) << name;
    }
}

}  // namespace
