#pragma once
// What the player sets in the settings panel, stored under its own keys (each change at once, like every
// stored value), and how it is applied to a scene: the mixer's levels, the text size, the match's speed.
// The defaults are the game as it was before the panel existed.
#include "engine/core/runtime.h"
#include "engine/core/settings.h"

namespace game {

struct PlayerSettings {
    bool music = true;       // "music_state"
    int musicVolume = 100;   // "music_volume", 0..100
    bool effects = true;     // "effects_state"
    int effectsVolume = 100; // "effects_volume", 0..100
    bool vibration = false;  // "vibration_state"
    int speedPercent = 100;  // "animation_speed": 100, 150 or 200
    bool largeText = false;  // "text_size": 0 normal, 1 large
    bool tapToPlay = false;  // "tap_to_play"
};

// The keys above with the values each may hold (merged into the game's stored key ranges).
eng::KeyRanges playerSettingRanges();

PlayerSettings readPlayerSettings(const eng::Settings& settings);

// Large text is a quarter larger; labels grow only as far as their boxes hold them.
inline constexpr float kLargeTextScale = 1.25f;
// The animation speeds the panel offers, in percent of normal.
inline constexpr int kSpeedChoices[] = {100, 150, 200};
// The speed after `percent` in the panel's cycle.
int nextSpeed(int percent);
// A volume step of the panel's − and + buttons.
inline constexpr int kVolumeStep = 10;

// Applies the sound levels to the runtime's mixer, the text size to every root canvas of `scene`, and, in
// a match scene, the animation speed to the scene's clock.
void applyPlayerSettings(eng::Runtime& runtime, eng::Scene& scene, bool matchScene);

// How long the phone vibrates when the player's card is played and when the match ends.
inline constexpr int kPlayVibrationMs = 30;
inline constexpr int kEndVibrationMs = 250;

// Asks for a short vibration when the player has switched vibration on.
void vibrateIfWanted(eng::Runtime& runtime, int milliseconds);

}  // namespace game
