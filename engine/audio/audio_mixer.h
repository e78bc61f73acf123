#pragma once
#include "engine/core/ref.h"

#include <array>
#include <cstddef>
#include <vector>

namespace eng {

class AudioSource;

// The two groups a sound belongs to, each with its own level the player sets: music and effects.
enum class AudioBus : unsigned char { Effects, Music };

// The level of each bus, 0 (silent) to 1 (as the clip's own volume says). A source plays at its own volume
// times its bus's level, and a source that is playing follows a change of the level at once. A runtime
// without a mixer plays every bus at 1.
class AudioMixer {
public:
    void setLevel(AudioBus bus, float level);
    float level(AudioBus bus) const { return levels_[static_cast<std::size_t>(bus)]; }
    // A source that has started a voice: it is given the new volume when its bus's level changes.
    void follow(Ref<AudioSource> source);

private:
    std::array<float, 2> levels_{1.0f, 1.0f};
    std::vector<Ref<AudioSource>> followers_;  // destroyed ones drop out
};

}  // namespace eng
