/*
 * Plays a clip as one voice of the device and passes on volume changes to it. Each start goes
 * through Stop() first, so a source has at most one voice or one pending start, and Update() turns
 * a pending start into a voice.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_device.h"
#include "engine/core/runtime.h"

namespace eng {

namespace {

AudioDevice* deviceOf(const Component& c) { return c.runtime().get<AudioDevice>(); }
AudioMixer* mixerOf(const Component& c) { return c.runtime().get<AudioMixer>(); }

}  // namespace

void AudioSource::Play() {
    Stop();
    auto* device = deviceOf(*this);
    if (!device || !clip) return;
    voice_ = device->play(clip, heardVolume(), loop);
    if (AudioMixer* mixer = mixerOf(*this)) mixer->follow(Ref<AudioSource>(*this));
}

float AudioSource::heardVolume() const {
    if (mute) return 0.0f;
    const AudioMixer* mixer = mixerOf(*this);
    return mixer ? volume * mixer->level(bus) : volume;
}

void AudioSource::PlayDelayed(float seconds) {
    Stop();
    // Set after Stop(), which would clear it. Once it is due, Update() calls Play(), whose own
    // Stop() puts it back to -1, so the clip starts once.
    delayedUntil_ = clock().time + double(seconds);
}

void AudioSource::Stop() {
    delayedUntil_ = -1;
    if (voice_ == 0) return;
    if (auto* device = deviceOf(*this)) device->stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    if (delayedUntil_ >= 0) return true;
    auto* device = deviceOf(*this);
    return voice_ != 0 && device && device->isPlaying(voice_);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (voice_ == 0) return;
    if (auto* device = deviceOf(*this)) device->setVolume(voice_, heardVolume());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (delayedUntil_ >= 0 && clock().time >= delayedUntil_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
