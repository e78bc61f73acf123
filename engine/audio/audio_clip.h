#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Samples rendered after their clip was handed out: a launch synthesises its sounds once the first frame
// is shown. Written once, on any thread, before `ready` is set; read only once it is.
struct LateSamples {
    std::atomic<bool> ready{false};
    std::vector<int16_t> samples;
};

// A sound in memory: mono 16-bit samples at `sampleRate`, loaded from content or synthesised.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    // A clip known by its length alone keeps no samples and counts them here instead: runs where nothing
    // is heard need only to know how long each sound plays, and a clip rendered later plays once they come.
    std::size_t unrenderedSamples = 0;
    std::shared_ptr<const LateSamples> late;  // where the samples of a clip rendered later arrive
    std::size_t sampleCount() const { return samples.size() + unrenderedSamples; }
    float length() const { return sampleRate > 0 ? float(sampleCount()) / float(sampleRate) : 0.0f; }
    // The samples to play: the clip's own, or its late ones once they have arrived.
    const std::vector<int16_t>& playable() const {
        if (late && late->ready.load(std::memory_order_acquire)) return late->samples;
        return samples;
    }
    // Rendered later and not arrived yet: a voice of it waits.
    bool waitsForSamples() const { return late && !late->ready.load(std::memory_order_acquire); }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
