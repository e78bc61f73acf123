// Any bytes as a WAV file: the reader either gives a clip or says why not, and never reads past the bytes.
#include "engine/audio/wav_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto clip = eng::parseWav("fuzz", std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (clip.has_value() == !error.empty()) __builtin_trap();
    if (clip && clip->samples.size() > size) __builtin_trap();
    return 0;
}
