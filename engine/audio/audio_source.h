#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

// Plays one clip at a time through the platform's audio device (the `AudioDevice` service).
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    // Starts playing after `seconds` of game time.
    void PlayDelayed(float seconds);
    void Stop();
    bool isPlaying() const;
    void setVolume(float v);

    void OnEnable() override;
    void Update() override;   // starts a delayed play when due
    void OnDisable() override;
    void OnDestroy() override;

private:
    uint64_t voice_ = 0;        // the device's voice id, 0 when none
    double delayedUntil_ = -1;  // game time of a pending delayed play
};

}  // namespace eng
