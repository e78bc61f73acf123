#include "engine/sdl/sdl_audio_device.h"

#include "engine/audio/synth.h"
#include "engine/core/log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace eng {
namespace {
constexpr int kChannels = 32;
int mixerVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

// The device SDL_mixer opened: this version of the mixer does not tell, so it is the one output device
// playing right after it opened (the game opens no other). SDL numbers opened devices from 2 up.
SDL_AudioDeviceID mixerDevice() {
    for (SDL_AudioDeviceID id = 2; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
    return 0;
}
}  // namespace

SdlAudioDevice::SdlAudioDevice(AudioOpening opening) {
    if (opening == AudioOpening::Now) open();
}

void SdlAudioDevice::open() {
    if (!unopened_) return;
    unopened_ = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning("No audio device is available ({}); the game goes on without sound", SDL_GetError());
        return;
    }
    // The mixer works in the clips' own format (mono 16-bit at the synthesiser's rate), so a clip plays
    // from its own samples; SDL converts the mix for the sound card, a little at a time as it plays.
    if (Mix_OpenAudioDevice(kSynthSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        log::warning("Cannot open the audio device ({}); the game goes on without sound", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    device_ = mixerDevice();
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    open_ = true;
    // Paused before it opened (the app went away): it opens paused, and its waiting loops start on return.
    if (paused_) pauseMixer(true);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [clip, sound] : sounds_) Mix_FreeChunk(sound.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClipRef& clip) {
    if (auto it = sounds_.find(clip.get()); it != sounds_.end()) return it->second.chunk;
    Sound sound;
    sound.clip = clip;
    const std::vector<int16_t>& samples = clip->playable();
    if (!samples.empty() && clip->sampleRate > 0) {
        SDL_AudioCVT cvt;
        const int converts = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format_, Uint8(channels_), frequency_);
        if (converts == 0) {
            // The mixer only reads a chunk's samples: the clip's own serve, kept alive with the sound.
            sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                                            Uint32(samples.size() * sizeof(int16_t)));
        } else if (converts > 0) {
            cvt.len = int(samples.size() * sizeof(int16_t));
            sound.samples.resize(size_t(cvt.len) * size_t(std::max(cvt.len_mult, 1)));
            std::memcpy(sound.samples.data(), samples.data(), size_t(cvt.len));
            cvt.buf = sound.samples.data();
            if (SDL_ConvertAudio(&cvt) == 0) {
                sound.samples.resize(size_t(cvt.len_cvt));
                sound.chunk = Mix_QuickLoad_RAW(sound.samples.data(), Uint32(sound.samples.size()));
            }
        }
        if (!sound.chunk) log::error("Cannot prepare the sound '{}' for playing: {}", clip->name, SDL_GetError());
    }
    Mix_Chunk* chunk = sound.chunk;
    sounds_.emplace(clip.get(), std::move(sound));
    return chunk;
}

uint64_t SdlAudioDevice::play(const AudioClipRef& clip, float volume, bool loop) {
    if (voices_.size() > 256)  // forget voices that have ended
        std::erase_if(voices_, [&](const auto& entry) { return !isPlaying(entry.first); });
    uint64_t id = ++next_;
    Voice v;
    v.loop = loop;
    if (!clip) return id;
    if (!open_ || clip->waitsForSamples()) {
        // Without a sound card a voice "plays" silently for the clip's length. A clip whose samples are
        // still being synthesised does so too, and so does any voice of a device not opened yet; a loop
        // starts sounding once the samples and the device are there.
        v.silentUntilMs = loop ? 0 : SDL_GetTicks64() + uint64_t(clip->length() * 1000.0f);
        if ((open_ || unopened_) && loop) v.waiting = clip;
        v.volume = volume;
        voices_[id] = v;
        return id;
    }
    start(id, v, clip, volume);
    return id;
}

void SdlAudioDevice::start(uint64_t id, Voice& v, const AudioClipRef& clip, float volume) {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    int ch = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
    if (ch < 0) {  // every channel busy: make room and try once more
        int more = int(channelVoice_.size()) * 2;
        Mix_AllocateChannels(more);
        channelVoice_.resize(size_t(more), 0);
        ch = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
    }
    if (ch < 0) {
        log::warning("Cannot play the sound '{}': {}", clip->name, Mix_GetError());
        return;
    }
    Mix_Volume(ch, mixerVolume(volume));
    channelVoice_[size_t(ch)] = id;
    v.channel = ch;
    voices_[id] = v;
}

void SdlAudioDevice::startArrivedLoops() {
    if (paused_ || !open_) return;  // they start on return, or once the device is open
    for (auto& [id, v] : voices_) {
        if (!v.waiting || v.waiting->waitsForSamples()) continue;
        const AudioClipRef clip = std::move(v.waiting);
        v.waiting = nullptr;
        start(id, v, clip, v.volume);
    }
}

bool SdlAudioDevice::owns(uint64_t voice, const Voice& v) const {
    return v.channel >= 0 && size_t(v.channel) < channelVoice_.size() && channelVoice_[size_t(v.channel)] == voice;
}

void SdlAudioDevice::stop(uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (open_ && owns(voice, it->second)) Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

bool SdlAudioDevice::isPlaying(uint64_t voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (!open_ || v.channel < 0) return v.loop || SDL_GetTicks64() < v.silentUntilMs;
    return owns(voice, v) && Mix_Playing(v.channel) != 0;
}

void SdlAudioDevice::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Silent voices (no sound card, or samples still on their way) end by the clock: they end that much later.
    if (paused) {
        pausedAtMs_ = SDL_GetTicks64();
    } else {
        const uint64_t away = SDL_GetTicks64() - pausedAtMs_;
        for (auto& [id, v] : voices_)
            if (v.channel < 0 && v.silentUntilMs) v.silentUntilMs += away;
    }
    if (open_) pauseMixer(paused);
}

void SdlAudioDevice::pauseMixer(bool paused) {
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
        if (device_) SDL_PauseAudioDevice(device_, 1);
    } else {
        if (device_) SDL_PauseAudioDevice(device_, 0);
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void SdlAudioDevice::setVolume(uint64_t voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
    if (open_ && it != voices_.end() && owns(voice, it->second)) Mix_Volume(it->second.channel, mixerVolume(volume));
}

float SdlAudioDevice::volume(uint64_t voice) const {
    auto it = voices_.find(voice);
    if (!open_ || it == voices_.end() || !owns(voice, it->second) || Mix_Playing(it->second.channel) == 0) return 0.0f;
    return float(Mix_Volume(it->second.channel, -1)) / float(MIX_MAX_VOLUME);
}

}  // namespace eng
