#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace eng {

// Plays one clip at a time through the platform's audio device (the `AudioDevice` service), at its own
// volume times the level of its bus in the `AudioMixer` service, which a playing source follows at once
// (a held scene clock included: the player sets the volume while the match waits).
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    AudioBus bus = AudioBus::Effects;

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
    float heardVolume() const;  // what the device is given: the volume, muted or scaled by the bus's level
    uint64_t voice_ = 0;        // the device's voice id, 0 when none
    double delayedUntil_ = -1;  // game time of a pending delayed play
};

}  // namespace eng
