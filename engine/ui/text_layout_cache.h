#pragma once
#include "engine/ui/text_layout.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace eng {

// Laying a label out measures every word of it, every frame it is drawn. The layout depends only on the
// label's text settings and its rectangle, so it is kept while they stay as they were; a label not laid
// out in a frame is forgotten at the frame's end.
class TextLayoutCache {
public:
    explicit TextLayoutCache(const TextMetrics& metrics) : metrics_(metrics) {}

    // What layoutText() gives for the label in `rect` at the text scale `scale`.
    const TextLayoutResult& layout(const Text& label, const Rect& rect, float scale = 1.0f);
    void endFrame();

private:
    // Everything of the label layoutText() reads.
    struct Inputs {
        std::string text;
        Rect rect;
        float fontSize = 0, fontSizeMin = 0, fontSizeMax = 0, scale = 1;
        bool autoSize = false, bold = false, richText = false, verticalCenter = false;
        TextAlign align = TextAlign::Center;
    };
    struct Kept {
        Inputs inputs;
        TextLayoutResult layout;
        uint64_t lastUsed = 0;
    };
    static bool matches(const Inputs& kept, const Text& label, const Rect& rect, float scale);

    const TextMetrics& metrics_;
    std::unordered_map<const Text*, Kept> kept_;
    uint64_t frame_ = 0;
};

}  // namespace eng
