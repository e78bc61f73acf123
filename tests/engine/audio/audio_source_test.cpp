/*
 * Checks audio sources against a device that records each play it is asked to start, with its
 * clip, volume and time. Frames of the headless game advance the clock, which is what ends clips
 * and brings delayed plays due. The last test reads the volume of a running voice, where the
 * source's own volume and its bus's mixer level are multiplied.
 */
#include "../headless/headless_fixture.h"

#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// At 1000 samples a second a clip has one silent sample per millisecond: 0.5 s gives 500.
AudioClipRef clipOf(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.assign(size_t(seconds * 1000), 0);
    return clip;
}

struct AudioTest : ::testing::Test {
    // Must stay declared before source, whose initialiser creates an object in this fixture's
    // scene.
    HeadlessFixture f;
    AudioSource& source = f.scene().CreateObject("speaker").AddComponent<AudioSource>();
    const std::vector<RecordingAudioDevice::Played>& played() { return f.platform.audio->played(); }
};

TEST_F(AudioTest, PlayIsRecordedAndEndsWithTheClip) {
    source.clip = clipOf("deal", 0.5f);
    source.volume = 0.7f;
    source.Play();
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clip, "deal");
    EXPECT_FLOAT_EQ(played()[0].volume, 0.7f);
    EXPECT_TRUE(source.isPlaying());
    f.platform.runUntil([&] { return !source.isPlaying(); }, 2.0);
    // The end is noticed on a frame, so the measured length may be off by up to 0.02 s.
    EXPECT_NEAR(f.runtime.clock().time - played()[0].time, 0.5, 0.02);
}

TEST_F(AudioTest, DelayedPlayStartsWhenDueAndStopCancelsIt) {
    source.clip = clipOf("whoosh", 1.0f);
    double start = f.runtime.clock().time;
    source.PlayDelayed(0.25f);
    // A source counts as playing while its delay still runs, though the device has nothing
    // recorded yet.
    EXPECT_TRUE(source.isPlaying());
    f.platform.runUntil([&] { return !played().empty(); }, 1.0);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_GE(played()[0].time, start + 0.25);
    EXPECT_LT(played()[0].time, start + 0.25 + 0.02);

    source.PlayDelayed(0.1f);
    // Stop has to drop the waiting start as well; the count stays at the one earlier play after
    // more frames.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    f.frames(20);
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(AudioTest, LoopsPlayUntilStoppedOrSwitchedOff) {
    source.clip = clipOf("music", 0.1f);
    source.loop = true;
    source.Play();
    f.frames(30);
    EXPECT_TRUE(source.isPlaying());
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());

    source.playOnAwake = true;
    source.setEnabled(true);
    // The first Play and this restart make two. The repeats of the loop in between add no entries.
    EXPECT_EQ(played().size(), 2u) << "play on awake starts it again when switched on";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, EachBusPlaysAtItsMixerLevelAndFollowsAChangeAtOnceEvenWhileTheSceneIsHeld) {
    AudioSource& music = f.scene().CreateObject("theme").AddComponent<AudioSource>();
    music.bus = AudioBus::Music;
    music.loop = true;
    music.clip = clipOf("theme", 1.0f);
    source.clip = clipOf("deal", 5.0f);
    source.volume = 0.5f;
    f.platform.mixer->setLevel(AudioBus::Music, 0.25f);
    music.Play();
    source.Play();
    auto& device = *f.platform.audio;
    ASSERT_EQ(played().size(), 2u);
    EXPECT_FLOAT_EQ(device.volume(played()[0].voice), 0.25f);
    EXPECT_FLOAT_EQ(device.volume(played()[1].voice), 0.5f) << "the effects bus is still at 1";

    // With the scene's clock held, the level changes below must reach voices already running. No
    // frame is run between setting a level and reading the volume.
    f.scene().clock().hold("settings");
    f.frames(1);
    f.platform.mixer->setLevel(AudioBus::Effects, 0.0f);
    EXPECT_FLOAT_EQ(device.volume(played()[1].voice), 0.0f) << "switched off: silent, yet still playing";
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(device.volume(played()[0].voice), 0.25f);
    f.platform.mixer->setLevel(AudioBus::Music, 0.8f);
    EXPECT_FLOAT_EQ(device.volume(played()[0].voice), 0.8f);
    music.setVolume(0.5f);
    // The source's 0.5 times the music bus's 0.8 gives 0.4.
    EXPECT_FLOAT_EQ(device.volume(played()[0].voice), 0.4f) << "a fade works within the bus's level";
}

}  // namespace
