#pragma once
#include "engine/audio/audio_clip.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A small synthesiser: short effects and looping music rendered from recipes held in content files.
namespace eng {

inline constexpr int kSynthSampleRate = 44100;

enum class Waveform { Sine, Triangle, Square, Noise };

// Attack, decay and release in seconds; sustain is the level held between decay and release (0..1).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float release = 0.08f;
};

// One tone. It rises from silence at `start` and is silent again `duration` seconds later: the release
// lies inside the duration, and a too-short note shrinks its envelope to fit. Attack and release last at
// least 2 ms so that no note clicks.
struct SynthNote {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;  // Hz; noise ignores it
    float slideTo = 0.0f;      // Hz reached at the end of the note; 0 holds the pitch
    float start = 0.0f;        // seconds from the start of the sound
    float duration = 0.2f;     // seconds
    Envelope envelope;
    float volume = 0.5f;   // 0..1
    float lowpass = 0.0f;  // cutoff in Hz that softens the tone; 0 leaves it as it is
};

struct SoundRecipe {
    std::vector<SynthNote> notes;
    float volume = 1.0f;
    // A loop is exactly `loopLength` seconds long and is rendered as a circle: a note sounding past the
    // end goes on at the start, so the last sample meets the first as smoothly as any two neighbours.
    bool loop = false;
    float loopLength = 0.0f;
};

// Samples the recipe renders to: the loop's length, or up to the end of the last note.
std::size_t sampleCount(const SoundRecipe& recipe);
// Renders a recipe to a mono 16-bit clip at kSynthSampleRate. The same recipe gives the same samples.
AudioClip synthesize(const std::string& name, const SoundRecipe& recipe);
// Renders many recipes at once on every core: the clips, in order, are those synthesize gives.
std::vector<AudioClip> synthesizeAll(const std::vector<std::pair<std::string, SoundRecipe>>& recipes);

// Reads a recipe from its content form: {"notes": [...]} for an effect, or {"tempo", "beatsPerBar",
// "bars": [[...], ...]} for music; both may name "instruments" that notes borrow their settings from.
// On a fault returns nothing and `error` says where and what.
std::optional<SoundRecipe> parseSoundRecipe(const nlohmann::json& recipe, std::string& error);

// The game's sounds by name, rendered once per launch and provided to the runtime as a service.
struct SoundBank {
    std::map<std::string, AudioClipRef> clips;
    // The clip of that name; null, with a warning naming it, when the bank lacks it.
    AudioClipRef clip(const std::string& name) const;
};

// A sound bank file as read: its recorded sounds, ready to play, and its recipes, still to be rendered.
struct SoundBankFile {
    std::map<std::string, AudioClipRef> recorded;
    std::vector<std::pair<std::string, SoundRecipe>> recipes;
};

// Reads a sound bank file (an object of name → recipe). A recipe may instead name a recorded sound,
// {"file": "name.wav"}, in the bank's folder. A bad recipe or file is logged with its name and skipped; an
// unreadable bank file is logged and gives an empty bank.
SoundBankFile readSoundBank(const std::filesystem::path& path);

// How much of each clip a sound bank renders.
enum class ClipDetail {
    Samples,     // every sample, on every core
    LengthOnly,  // each clip's exact length and no samples: for runs where nothing is heard
};
// The bank's clips by name: the recorded ones and the recipes rendered.
std::map<std::string, AudioClipRef> renderSoundBank(SoundBankFile bank, ClipDetail detail);

// Reads a sound bank file and renders every recipe's samples.
std::map<std::string, AudioClipRef> loadSoundBank(const std::filesystem::path& path);

}  // namespace eng
