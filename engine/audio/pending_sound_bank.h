#pragma once
#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace eng {

using ClipsByName = std::map<std::string, AudioClipRef>;

// When a sound bank's clips are rendered.
enum class SoundBankLoading {
    Now,           // every sample, before loading returns
    InBackground,  // every sample, on a thread of its own while the game goes on starting
    LengthsOnly,   // at once, each clip's exact length and no samples: for runs where nothing is heard
    Later,         // at once, each clip's exact length; the samples once renderLater() is called (a launch
                   // calls it after its first frame is shown, so that synthesis does not slow the start)
};

// A sound bank's clips, ready or still rendering. Copies share the one rendering; the last copy to go
// lets a rendering under way end, and drops one not yet started.
class PendingSoundBank {
public:
    PendingSoundBank() = default;  // a bank without clips
    // Reads the bank file here and now, so that its faults are logged at once, and renders its clips as
    // `loading` says. Where no thread can be started, InBackground renders here and now too.
    PendingSoundBank(const std::filesystem::path& path, SoundBankLoading loading);

    // The clips by name; waits for the rendering when it has not ended yet.
    const ClipsByName& clips() const;

    // A bank loaded `Later`: renders the samples the clips wait for. On a thread of its own, all of them
    // from the first call; where no thread can be started, one sound a call, so that no frame waits for all.
    // True while sounds are left for later calls.
    bool renderLater();

private:
    struct Rendering;
    std::shared_ptr<Rendering> rendering_;
};

}  // namespace eng
