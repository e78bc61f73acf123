/*
 * Keeps the latest layout for each label, found by its address, and computes it again when a
 * compared input differs. The metrics are held by reference and not compared, so they must outlive
 * the cache.
 */
#include "engine/ui/text_layout_cache.h"

namespace eng {

bool TextLayoutCache::matches(const Inputs& kept, const Text& label, const Rect& rect, float scale) {
    return kept.scale == scale && kept.rect.min == rect.min && kept.rect.max == rect.max && kept.fontSize == label.fontSize &&
           kept.fontSizeMin == label.fontSizeMin && kept.fontSizeMax == label.fontSizeMax &&
           kept.autoSize == label.autoSize && kept.bold == label.bold && kept.richText == label.richText &&
           kept.verticalCenter == label.verticalCenter && kept.align == label.align && kept.text == label.text;
}

const TextLayoutResult& TextLayoutCache::layout(const Text& label, const Rect& rect, float scale) {
    auto [it, added] = kept_.try_emplace(&label);
    Kept& kept = it->second;
    kept.lastUsed = frame_;
    // A new entry holds default inputs that a label could happen to equal, so it is laid out
    // regardless.
    if (!added && matches(kept.inputs, label, rect, scale)) return kept.layout;
    kept.inputs = {label.text,      rect,       label.fontSize, label.fontSizeMin,     label.fontSizeMax, scale,
                   label.autoSize, label.bold, label.richText, label.verticalCenter, label.align};
    kept.layout = layoutText(label, rect, metrics_, scale);
    return kept.layout;
}

void TextLayoutCache::endFrame() {
    // Must run before the counter advances; otherwise every entry would look unused and be
    // dropped, ending references to its layout.
    std::erase_if(kept_, [this](const auto& entry) { return entry.second.lastUsed != frame_; });
    ++frame_;
}

}  // namespace eng
