#include "engine/audio/audio_device.h"

#include <algorithm>

namespace eng {

uint64_t RecordingAudioDevice::play(const AudioClipRef& clip, float volume, bool loop) {
    if (!clip) return 0;
    played_.push_back({clip->name, now(), volume, loop});
    uint64_t id = ++next_;
    voices_.push_back({id, loop ? -1.0 : now() + clip->length()});
    return id;
}

void RecordingAudioDevice::stop(uint64_t voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool RecordingAudioDevice::isPlaying(uint64_t voice) const {
    for (auto& v : voices_)
        if (v.id == voice) return v.endsAt < 0 || now() < v.endsAt;
    return false;
}

void RecordingAudioDevice::setVolume(uint64_t, float) {}

}  // namespace eng
