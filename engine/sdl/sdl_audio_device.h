#pragma once
#include "engine/audio/audio_device.h"

#include <SDL2/SDL_mixer.h>

#include <map>
#include <vector>

namespace eng {

// Plays clips through SDL2_mixer, one mixer channel per voice. When no audio device can be opened (a
// machine without a sound card) it warns once and goes on silently; a silent voice still "plays" for
// the clip's length so code waiting on it behaves as with sound. So does a voice of a clip whose samples are
// still being synthesised; a loop of one starts sounding once they arrive. A device made to open Later
// plays the same way until open() is called (a page opens it after its first frame is shown).
enum class AudioOpening { Now, Later };

class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(AudioOpening opening = AudioOpening::Now);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool silent() const { return !open_; }
    // Opens the audio device of one made to open Later; once only, and nothing for one opened Now.
    void open();

    uint64_t play(const AudioClipRef& clip, float volume, bool loop) override;
    void stop(uint64_t voice) override;
    bool isPlaying(uint64_t voice) const override;
    void setVolume(uint64_t voice, float volume) override;
    // Starts the loops that waited for their clip's samples, once these have arrived (called every frame).
    void startArrivedLoops();
    // Read back from the voice's mixer channel.
    float volume(uint64_t voice) const override;
    // Pauses the mixer's channels and music and the audio device itself, so nothing is mixed or played
    // while the app is away; resuming lets every voice go on where it stood.
    void setPaused(bool paused) override;
    // The audio device the mixer plays through (0 when silent), for checking it is paused.
    SDL_AudioDeviceID device() const { return device_; }

private:
    struct Sound {
        AudioClipRef clip;  // kept alive while its chunk may play
        std::vector<Uint8> samples;  // converted for the mixer; empty when the clip plays from its own
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        uint64_t silentUntilMs = 0;  // silent mode: when the clip would have ended (0 for a loop)
        bool loop = false;
        float volume = 1.0f;
        AudioClipRef waiting;  // a loop waiting for its clip's samples
    };
    Mix_Chunk* chunkFor(const AudioClipRef& clip);
    void start(uint64_t id, Voice& v, const AudioClipRef& clip, float volume);
    bool owns(uint64_t voice, const Voice& v) const;
    void pauseMixer(bool paused);

    bool open_ = false;
    bool unopened_ = true;  // open() not called yet (a device made to open Later): its loops wait for it
    bool paused_ = false;
    SDL_AudioDeviceID device_ = 0;
    uint64_t pausedAtMs_ = 0;  // when the pause began, so silent voices end that much later
    int frequency_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    std::map<const AudioClip*, Sound> sounds_;
    std::map<uint64_t, Voice> voices_;
    std::vector<uint64_t> channelVoice_;  // the voice each mixer channel last played
    uint64_t next_ = 0;
};

}  // namespace eng
