#pragma once
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The platform's sound output, as a service of the runtime. Voices are ids > 0.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual uint64_t play(const AudioClipRef& clip, float volume, bool loop) = 0;
    virtual void stop(uint64_t voice) = 0;
    virtual bool isPlaying(uint64_t voice) const = 0;
    virtual void setVolume(uint64_t voice, float volume) = 0;
    // The volume the voice sounds at now, 0 to 1, as the mixer holds it; 0 for a voice that is not playing.
    virtual float volume(uint64_t voice) const = 0;
    // Holds every voice where it is, and lets them all go on from there (the app in the background).
    virtual void setPaused(bool paused) = 0;
};

// Records what played instead of playing it (headless runs and tests).
class RecordingAudioDevice : public AudioDevice {
public:
    struct Played {
        std::string clip;
        double time;  // game time when it started
        float volume;
        bool loop;
        uint64_t voice;  // ask volume(voice) for the volume it sounds at now
    };
    explicit RecordingAudioDevice(const double* gameTime = nullptr) : gameTime_(gameTime) {}
    uint64_t play(const AudioClipRef& clip, float volume, bool loop) override;
    void stop(uint64_t voice) override;
    bool isPlaying(uint64_t voice) const override;
    void setVolume(uint64_t voice, float volume) override;
    float volume(uint64_t voice) const override;
    // Voices end by game time, which stands still in the background as the voices do.
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const { return paused_; }
    const std::vector<Played>& played() const { return played_; }

private:
    struct Voice {
        uint64_t id;
        double endsAt;  // < 0 for a loop
        float volume;
    };
    const Voice* find(uint64_t voice) const;
    double now() const { return gameTime_ ? *gameTime_ : 0.0; }
    const double* gameTime_;
    std::vector<Played> played_;
    std::vector<Voice> voices_;
    uint64_t next_ = 0;
    bool paused_ = false;
};

}  // namespace eng
