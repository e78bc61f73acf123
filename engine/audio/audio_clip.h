#pragma once
#include <cstddef>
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
    // A clip known by its length alone keeps no samples and counts them here instead: runs where nothing
    // is heard need only to know how long each sound plays.
    std::size_t unrenderedSamples = 0;
    std::size_t sampleCount() const { return samples.size() + unrenderedSamples; }
    float length() const { return sampleRate > 0 ? float(sampleCount()) / float(sampleRate) : 0.0f; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
