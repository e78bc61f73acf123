#pragma once
#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Reads an uncompressed PCM WAV file (8 or 16 bits, any channel count, any sample rate) into a mono
// 16-bit clip; the channels are averaged. On a fault returns nothing and `error` says what is wrong.
std::optional<AudioClip> parseWav(const std::string& name, std::string_view bytes, std::string& error);
std::optional<AudioClip> readWavFile(const std::filesystem::path& path, std::string& error);

}  // namespace eng
