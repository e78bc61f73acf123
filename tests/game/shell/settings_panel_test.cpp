// The settings panel as a player uses it: every switch and volume reaches the mixer (read back from the
// audio device), the match waits while the panel is open, tap to play plays a card with two taps and the
// drag still works, vibration is asked for only when switched on, and a replay of the guided match starts
// it from its first step without touching what is stored.
#include "../match_fixture.h"

#include "engine/audio/audio_source.h"
#include "engine/services/haptics.h"
#include "engine/ui/canvas.h"
#include "game/onboarding/guided_replay.h"
#include "game/shell/audio.h"
#include "game/shell/player_settings.h"
#include "game/shell/settings_panel.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Takes the first object of that name that is active in the hierarchy, in scene order. A hidden
// object of the same name is passed over, and null means that nothing of that name is showing.
eng::Ref<eng::GameObject> shown(eng::Scene& scene, const std::string& name) {
    for (auto* o : scene.objectsInOrder())
        if (o->name == name && o->activeInHierarchy()) return eng::Ref<eng::GameObject>(o);
    return nullptr;
}

struct SettingsInAMatch : ::testing::Test, DealtMatch {
    // The fatal assertion leaves only this function, not the test that called it: after "is not
    // shown" the test carries on without the tap, so later failures may just follow from the
    // first.
    void press(const std::string& name) {
        auto o = shown(*runtime.activeScene(), name);
        ASSERT_TRUE(o) << name << " is not shown";
        tap(o);
    }
    Audio& audio() { return *manager().audioContainer->GetComponent<Audio>(); }
    // The volume the device plays a source's voice at now.
    float heard(const eng::Ref<eng::AudioSource>& source) {
        // Searched from the newest entry back, because a sound played again has several voices and
        // only the last one counts. Voices are matched by clip name, so two sources sharing a clip
        // can't be told apart. The result is -1 for a null source, a source without a clip or a
        // clip never played, which no real volume equals.
        const auto& played = platform.audio->played();
        for (auto it = played.rbegin(); it != played.rend(); ++it)
            if (source && source->clip && it->clip == source->clip->name) return platform.audio->volume(it->voice);
        return -1.0f;
    }
};

TEST_F(SettingsInAMatch, EachSwitchAndVolumeReachesTheMixerAndTheMatchWaitsMeanwhile) {
    until([&] { return audio().gameplayTheme->isPlaying() && heard(audio().gameplayTheme) > 0; }, 3.0);
    // The effect has to be played once before anything is measured: without a voice on the device,
    // heard() would return -1 at each step.
    Audio::play(audio().eventSound);
    EXPECT_FLOAT_EQ(heard(audio().eventSound), 1.0f * audio().eventSound->volume);
    press("settingsButton");
    ASSERT_TRUE(shown(*runtime.activeScene(), "settingsPanel"));
    frames(2);
    EXPECT_TRUE(runtime.activeScene()->clock().paused()) << "the match waits while the panel is open";
    const double held = runtime.activeScene()->clock().time();

    // Each source has its own volume, which the player's level multiplies. The steps therefore
    // compare against these base values times the level, not against the level alone.
    const float theme = audio().gameplayTheme->volume, effect = audio().eventSound->volume;
    // The steps build on each other, so their order matters. Effects go from 1.0 to 0.9, are
    // switched off (0.0), and come back at 0.9 rather than 1.0, which shows that the switch keeps
    // the chosen volume.
    struct Step {
        const char* button;
        float music, effects;  // the levels after the press (music 0: switched off, its theme stopped)
    } steps[] = {
        {"musicDown", 0.9f, 1.0f}, {"musicDown", 0.8f, 1.0f}, {"effectsDown", 0.8f, 0.9f},
        {"effectsSwitch", 0.8f, 0.0f}, {"musicSwitch", 0.0f, 0.0f}, {"effectsSwitch", 0.0f, 0.9f},
        {"effectsUp", 0.0f, 1.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        press(s.button);
        EXPECT_FLOAT_EQ(heard(audio().eventSound), effect * s.effects);
        if (s.music > 0) {
            EXPECT_FLOAT_EQ(heard(audio().gameplayTheme), theme * s.music);
        }
    }
    EXPECT_FALSE(audio().gameplayTheme->isPlaying()) << "music switched off stops the match's theme";
    // Switch and volume are stored under separate keys, the volume in percent: two presses down
    // from 100 leave 80, even though the music is now off.
    EXPECT_EQ(runtime.settings().GetInt("music_state"), 0);
    EXPECT_EQ(runtime.settings().GetInt("music_volume"), 80);
    EXPECT_EQ(runtime.settings().GetInt("effects_volume"), 100);
    press("musicSwitch");
    EXPECT_FLOAT_EQ(heard(audio().gameplayTheme), theme * 0.8f) << "switched on again, at its volume";
    // Match time hasn't moved since the panel opened, through all the presses above.
    EXPECT_DOUBLE_EQ(runtime.activeScene()->clock().time(), held);

    press("settingsPanelClose");
    frames(2);
    EXPECT_FALSE(runtime.activeScene()->clock().paused());
}

TEST_F(SettingsInAMatch, TextSizeAndSpeedApplyAtOnceAndAreStored) {
    press("settingsButton");
    press("textChoice");
    for (auto* canvas : runtime.activeScene()->componentsOfType<eng::Canvas>())
        if (canvas->isRoot()) {
            // Only root canvases are checked for the scale; nested ones are skipped.
            EXPECT_FLOAT_EQ(canvas->textScale, kLargeTextScale);
        }
    // Two presses step through 1.5 and 2.0. The speed is stored in percent, hence 200 below.
    press("speedChoice");
    EXPECT_FLOAT_EQ(runtime.activeScene()->clock().speed(), 1.5f);
    press("speedChoice");
    EXPECT_FLOAT_EQ(runtime.activeScene()->clock().speed(), 2.0f);
    EXPECT_EQ(runtime.settings().GetInt("animation_speed"), 200);
    EXPECT_EQ(runtime.settings().GetInt("text_size"), 1);
}

TEST_F(SettingsInAMatch, TapToPlayPlaysACardWithTwoTapsAndVibratesOnlyWhenAsked) {
    auto haptics = std::make_shared<eng::RecordingHaptics>();
    runtime.provide<eng::Haptics>(haptics);
    // Written straight to the settings after the match was dealt, so the running match has to pick
    // it up without a reload.
    runtime.settings().SetInt("tap_to_play", 1);
    card& chosen = handCard(1);
    tap(manager().cardsPlayer[1]);
    EXPECT_EQ(manager().tapLifted.get(), &chosen) << "the first tap lifts the card";
    // Lifting is not playing: the card chosen for play stays empty until the second tap.
    EXPECT_FALSE(manager().cardMy);
    tap(manager().table);
    EXPECT_EQ(manager().cardMy.get(), &chosen) << "the tap on the table plays it";
    EXPECT_EQ(chosen.transform().parent(), manager().targetPointPlayer);
    EXPECT_TRUE(haptics->requests().empty()) << "vibration is off by default";
}

TEST_F(SettingsInAMatch, WithTapToPlayOnTheDragStillPlaysAndTheCardVibrates) {
    auto haptics = std::make_shared<eng::RecordingHaptics>();
    runtime.provide<eng::Haptics>(haptics);
    runtime.settings().SetInt("tap_to_play", 1);
    runtime.settings().SetInt("vibration_state", 1);
    card& chosen = handCard(2);
    playByTouch(2);
    EXPECT_EQ(manager().cardMy.get(), &chosen);
    // Comparing with a one-element list also fails on a second request, so one played card must
    // vibrate exactly once.
    EXPECT_EQ(haptics->requests(), std::vector<int>{kPlayVibrationMs});
}

TEST(GuidedReplay, StartsTheGuidedMatchFromItsFirstStepAndLeavesTheStoredValuesAlone) {
    // The stored values are those of a player who has the guided match behind them, with some
    // matches played and won, so a replay that wrote anything would show up in the comparison with
    // the snapshot below.
    MatchFixture f({{"Education", 1}, {"policy", 1}, {"Intro", 1}, {"played_times", 5}, {"total_wins", 2}});
    f.load(0);
    f.frames(2);
    auto* panel = f.runtime.activeScene()->FindObjectOfType<SettingsPanel>();
    ASSERT_TRUE(panel);
    const auto before = f.runtime.settings().all();
    // Calls the panel's action by name instead of tapping a button, so the panel needn't be open.
    panel->Press("settings.replay");
    f.frames(2);
    ASSERT_EQ(f.runtime.activeSceneIndex(), 1);
    EXPECT_TRUE(f.tutorial().IsEducation);
    EXPECT_EQ(f.tutorial().StepEducation, shippedContent()->match.firstMatch.tutorialStartStep);
    EXPECT_EQ(f.runtime.settings().all(), before);
    f.load(0);
    f.frames(2);
    EXPECT_FALSE(replayingGuidedMatch(f.runtime)) << "back in the menu the replay is over";
}

}  // namespace
}  // namespace game
