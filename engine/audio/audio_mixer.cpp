/*
 * Keeps one level per bus and, when a level changes, has the sources it follows work out their
 * device volume anew.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/audio_source.h"

#include <algorithm>

namespace eng {

void AudioMixer::setLevel(AudioBus bus, float level) {
    float& kept = levels_[static_cast<std::size_t>(bus)];
    const float clamped = std::clamp(level, 0.0f, 1.0f);
    if (kept == clamped) return;
    kept = clamped;
    std::erase_if(followers_, [](const Ref<AudioSource>& s) { return !s; });
    // The loop runs over a copy, so a change to followers_ meanwhile cannot upset it; a source
    // handed its own volume multiplies it by the new level.
    for (const Ref<AudioSource>& s : std::vector(followers_))
        if (AudioSource* source = s.get(); source && source->bus == bus) source->setVolume(source->volume);
}

void AudioMixer::follow(Ref<AudioSource> source) {
    std::erase_if(followers_, [&](const Ref<AudioSource>& s) { return !s || s == source; });
    followers_.push_back(std::move(source));
}

}  // namespace eng
