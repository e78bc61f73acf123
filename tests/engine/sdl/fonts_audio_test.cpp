/*
 * Checks text measuring, sprite size classes and the audio device, using the real DejaVu font and
 * SDL's dummy audio driver. The audio tests set SDL_AUDIODRIVER before a device opens and unset it
 * at the end, so later tests do not inherit it. They follow voices by the ids play returns:
 * isPlaying tells whether a voice is live, while Mix_Playing(-1) counts the channels that really
 * sound, and the two differ when a voice plays silently.
 */
#include "engine/core/log.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sprite_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace eng {
namespace {

TEST(SdlTextMetrics, MeasuresCyrillicWithTheRealFontAndScalesWithTheSize) {
    ASSERT_TRUE(findFontFile("DejaVu Sans", false)) << "install fonts-dejavu-core";
    ASSERT_TRUE(findFontFile("DejaVu Sans", true));
    Fonts fonts;
    SdlTextMetrics metrics(fonts);
    float regular = metrics.width("1 уровень", 50, false);
    EXPECT_GT(regular, 50 * 3);  // nine characters of about half an em and more
    EXPECT_GT(metrics.width("1 уровень", 50, true), regular);
    // Doubling the size should double the width; one pixel of slack allows for rounding in the
    // font's glyph widths.
    EXPECT_NEAR(metrics.width("1 уровень", 100, false), 2 * regular, 1.0f);
    EXPECT_GT(metrics.lineHeight(50), 50);
}

TEST(SpriteCache, SizeClassesCoverTheSizeWithinHalfAgain) {
    int previous = 0;
    for (int px = 1; px <= 4096; ++px) {
        int c = SpriteCache::sizeClass(px);
        ASSERT_GE(c, px);
        ASSERT_GE(c, previous);
        if (px > 16) {
            // Integer arithmetic sets the bound: for 17 it is 51 / 2 + 1 = 26, so the class must
            // lie between 17 and 26. Sizes up to 16 are exempt, as a small class may be
            // proportionally much larger.
            ASSERT_LE(c, px * 3 / 2 + 1) << px;
        }
        previous = c;
    }
    // Beyond 4096 the class stops growing, so it no longer covers the requested size.
    EXPECT_EQ(SpriteCache::sizeClass(100000), 4096);
}

// Makes a sine of the given length: 2 seconds is 44100 samples. A step of 0.1 radians per sample
// at 22050 Hz is about 351 Hz, and the amplitude of 8000 stays well inside int16_t.
AudioClipRef tone(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 22050;
    clip->samples.resize(size_t(seconds * 22050));
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = int16_t(8000 * std::sin(float(i) * 0.1f));
    return clip;
}

TEST(SdlAudioDevice, PlaysAndStopsWithASoundCardOrSilently) {
    struct Case {
        const char* driver;
        bool silent;
    } cases[] = {{"dummy", false}, {"no-such-driver", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        // Each driver's warnings are counted separately, so what the previous case logged must go
        // first.
        log::clearCapture();
        {
            SdlAudioDevice device;
            EXPECT_EQ(device.silent(), c.silent);
            uint64_t a = device.play(tone(2.0f), 0.5f, false);
            uint64_t b = device.play(tone(2.0f), 1.0f, true);
            EXPECT_NE(a, b);
            EXPECT_TRUE(device.isPlaying(a));
            EXPECT_TRUE(device.isPlaying(b));
            device.setVolume(a, 0.1f);
            device.stop(a);
            EXPECT_FALSE(device.isPlaying(a));
            EXPECT_TRUE(device.isPlaying(b));
            EXPECT_FALSE(device.isPlaying(9999));
            // This voice and the loop are still live when the scope ends, so the device is
            // destroyed with sounds in progress, before the warnings are counted.
            device.play(tone(1.0f), 1.0f, false);
        }
        int warnings = 0;
        for (const auto& line : log::captured()) warnings += line.level == log::Level::Warning;
        // The silent device warns once in total, not once for each of its three plays.
        EXPECT_EQ(warnings, c.silent ? 1 : 0);
    }
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioDevice, AClipStillBeingSynthesisedPlaysSilentlyAndItsLoopSoundsOnceTheSamplesArrive) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlAudioDevice device;
        ASSERT_FALSE(device.silent());
        auto slot = std::make_shared<LateSamples>();
        auto late = std::make_shared<AudioClip>();
        late->name = "theme";
        late->sampleRate = 22050;
        // The clip knows its length before it has any samples: 22050 at 22050 Hz is one second,
        // which is how long the one-shot can count as playing.
        late->unrenderedSamples = 22050;
        late->late = slot;
        const uint64_t loop = device.play(late, 0.5f, true);
        const uint64_t once = device.play(late, 0.5f, false);
        device.startArrivedLoops();
        EXPECT_EQ(Mix_Playing(-1), 0) << "no samples yet: nothing reaches the mixer";
        EXPECT_TRUE(device.isPlaying(loop));
        EXPECT_TRUE(device.isPlaying(once)) << "it plays silently for the clip's length";

        slot->samples = tone(1.0f)->samples;
        // ready is set after the samples are in place, because it is the signal that they can be
        // read.
        slot->ready = true;
        // Arrival alone starts nothing; this call is what gives the waiting loop a mixer channel.
        device.startArrivedLoops();
        EXPECT_EQ(Mix_Playing(-1), 1) << "the loop sounds; the effect, long started, stays silent";
        EXPECT_TRUE(device.isPlaying(loop));
        device.stop(loop);
        EXPECT_EQ(Mix_Playing(-1), 0);
        const uint64_t again = device.play(late, 1.0f, false);
        EXPECT_EQ(Mix_Playing(-1), 1) << "played after the samples arrived, it sounds";
        EXPECT_TRUE(device.isPlaying(again));
    }
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioDevice, ADeviceOpenedLaterPlaysSilentlyUntilThenAndItsLoopsSoundOnceItIsOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (bool pausedBeforeOpening : {false, true}) {
        SCOPED_TRACE(pausedBeforeOpening ? "paused before it opened" : "running");
        SdlAudioDevice device(AudioOpening::Later);
        EXPECT_TRUE(device.silent());
        const uint64_t loop = device.play(tone(1.0f), 0.5f, true);
        const uint64_t once = device.play(tone(2.0f), 0.5f, false);
        device.startArrivedLoops();
        EXPECT_TRUE(device.isPlaying(loop));
        EXPECT_TRUE(device.isPlaying(once)) << "it plays silently for the clip's length";
        // There is no SDL device to pause yet, so the request has to be remembered until open()
        // runs.
        if (pausedBeforeOpening) device.setPaused(true);

        device.open();
        ASSERT_FALSE(device.silent());
        // SDL uses 0 for no device, and the status queries below need a real id.
        ASSERT_NE(device.device(), 0u);
        device.startArrivedLoops();
        if (pausedBeforeOpening) {
            EXPECT_EQ(SDL_GetAudioDeviceStatus(device.device()), SDL_AUDIO_PAUSED) << "it opens paused";
            EXPECT_EQ(Mix_Playing(-1), 0) << "the loop waits for the return";
            device.setPaused(false);
            // Lifting the pause comes first, then the waiting loop is started, as it was held back
            // while paused.
            device.startArrivedLoops();
        }
        EXPECT_EQ(SDL_GetAudioDeviceStatus(device.device()), SDL_AUDIO_PLAYING);
        EXPECT_EQ(Mix_Playing(-1), 1) << "the loop sounds; the effect, started before, stays silent";
        // The volume given to play before opening must carry over to the channel. SDL_mixer keeps
        // whole steps up to 128, so the tolerance is one step, about 0.008.
        EXPECT_NEAR(device.volume(loop), 0.5f, 1.0f / MIX_MAX_VOLUME);
        EXPECT_TRUE(device.isPlaying(once));
        device.open();
        EXPECT_EQ(Mix_Playing(-1), 1) << "opening again changes nothing";
    }
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioDevice, AVoiceSoundsAtTheVolumeItsChannelIsGiven) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlAudioDevice device;
        ASSERT_FALSE(device.silent());
        const uint64_t voice = device.play(tone(2.0f), 0.5f, true);
        EXPECT_NEAR(device.volume(voice), 0.5f, 1.0f / MIX_MAX_VOLUME);
        // Starting with 0 shows that muting does not end the voice: the later values must still
        // take effect on it.
        for (float v : {0.0f, 0.25f, 1.0f}) {
            device.setVolume(voice, v);
            EXPECT_NEAR(device.volume(voice), v, 1.0f / MIX_MAX_VOLUME);
        }
        device.stop(voice);
        // A stopped voice has no channel left, so its volume reads as 0 and not as the last value
        // set.
        EXPECT_EQ(device.volume(voice), 0.0f);
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace eng
