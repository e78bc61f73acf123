#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A sound in memory: mono 16-bit samples at `sampleRate`, loaded from content or synthesised.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
