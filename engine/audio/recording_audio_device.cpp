/*
 * Keeps a list of what was played and works out from now() and the clip's length whether a voice
 * still sounds.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>

namespace eng {

uint64_t RecordingAudioDevice::play(const AudioClipRef& clip, float volume, bool loop) {
    if (!clip) return 0;
    uint64_t id = ++next_;
    played_.push_back({clip->name, now(), volume, loop, id});
    // An end of -1 marks a loop, which lasts until stop(). A clip of length 2 played at 10 ends at
    // 12: from 12 on it counts as silent, though its entry stays in voices_.
    voices_.push_back({id, loop ? -1.0 : now() + clip->length(), volume});
    return id;
}

void RecordingAudioDevice::stop(uint64_t voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::find(uint64_t voice) const {
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

bool RecordingAudioDevice::isPlaying(uint64_t voice) const {
    const Voice* v = find(voice);
    return v && (v->endsAt < 0 || now() < v->endsAt);
}

void RecordingAudioDevice::setVolume(uint64_t voice, float volume) {
    if (auto* v = const_cast<Voice*>(find(voice))) v->volume = volume;
}

float RecordingAudioDevice::volume(uint64_t voice) const { return isPlaying(voice) ? find(voice)->volume : 0.0f; }

}  // namespace eng
