/*
 * Turns the bytes of a PCM WAV file into a mono 16-bit clip. The file is read whole, then parsed
 * in two steps: a walk over the chunks notes the format and the data, and only after it are the
 * samples decoded, so the two chunks may come in either order and a later one of the same kind
 * replaces an earlier. Each failure sets the caller's error text and returns nothing.
 */
#include "engine/audio/wav_file.h"

#include "engine/core/plain_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

constexpr std::uintmax_t kMaxWavBytes = 64u << 20;  // longer than any sound a match plays

// The bytes go through uint8_t because a signed char of 0x80 or more would spread its sign over
// the higher bits. Neither reader checks bounds: the caller makes sure the bytes are there.
uint32_t le32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(std::string_view b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

struct Format {
    uint16_t tag = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
};

}  // namespace

std::optional<AudioClip> parseWav(const std::string& name, std::string_view b, std::string& error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        error = "it is not a WAV file (no RIFF/WAVE header)";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::string_view data;
    // Kept apart from `data` because an empty data chunk is accepted and gives a clip without
    // samples.
    bool haveData = false;
    // Chunks follow the header; each is padded to an even length.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = le32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap, as body +
        // size could where size_t has 32 bits.
        if (size > b.size() - body) {
            error = "its \"" + std::string(id) + "\" chunk runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "its format chunk is too short";
                return std::nullopt;
            }
            format = Format{le16(b, body), le16(b, body + 2), le16(b, body + 14), le32(b, body + 4)};
        } else if (id == "data") {
            data = b.substr(body, size);
            haveData = true;
        }
        at = body + size + (size & 1u);
    }
    if (!format || !haveData) {
        error = "it has no format or no data chunk";
        return std::nullopt;
    }
    if (format->tag != 1 || (format->bits != 8 && format->bits != 16) || format->channels == 0 || format->rate == 0) {
        error = "only uncompressed 8- or 16-bit PCM is read (format " + std::to_string(format->tag) + ", " +
                std::to_string(format->bits) + " bits, " + std::to_string(format->channels) + " channels)";
        return std::nullopt;
    }

    AudioClip clip;
    clip.name = name;
    clip.sampleRate = int(format->rate);
    const size_t bytesPerSample = format->bits / 8u;
    const size_t frameBytes = bytesPerSample * format->channels;
    // A cut-off last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
    // frames.
    const size_t frames = data.size() / frameBytes;
    clip.samples.reserve(frames);
    for (size_t f = 0; f < frames; ++f) {
        int32_t sum = 0;
        for (size_t c = 0; c < format->channels; ++c) {
            const size_t at = f * frameBytes + c * bytesPerSample;
            // 8-bit samples are unsigned around 128; 16-bit ones are signed.
            sum += bytesPerSample == 1 ? (int32_t(uint8_t(data[at])) - 128) * 256 : int32_t(int16_t(le16(data, at)));
        }
        // Even 65535 channels at -32768 sum to -2147450880, which still fits int32_t.
        clip.samples.push_back(int16_t(sum / int32_t(format->channels)));
    }
    return clip;
}

std::optional<AudioClip> readWavFile(const std::filesystem::path& path, std::string& error) {
    std::string problem;
    auto bytes = files::readText(path, kMaxWavBytes, problem);
    if (!bytes) {
        error = "it cannot be read (" + problem + ")";
        return std::nullopt;
    }
    return parseWav(path.stem().string(), *bytes, error);
}

}  // namespace eng
