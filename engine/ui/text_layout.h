#pragma once
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// Measures text. The SDL backend measures with the real font; the headless one with a fixed metric
// (each code point 0.5 em wide, lines 1.2 em high) so tests are deterministic.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float width(const std::string& utf8, float fontSize, bool bold) const = 0;
    virtual float lineHeight(float fontSize) const { return fontSize * 1.2f; }
};

class FixedTextMetrics : public TextMetrics {
public:
    float width(const std::string& utf8, float fontSize, bool bold) const override;
};

// A laid-out piece of a run: where it sits inside the label's rectangle (local canvas units).
struct PlacedRun {
    TextRun run;
    Rect box;
};

struct TextLayoutResult {
    float fontSize = 0;
    std::vector<PlacedRun> pieces;
    bool fits = true;
};

// Lays a label's text out in its rectangle: wraps at word boundaries, shrinks an auto-sized label until
// it fits, aligns lines. With a `scale` above 1 (the player's larger text) the label's sizes grow by it;
// a label of fixed size grows only as far as its rectangle holds the text, never below its own size.
TextLayoutResult layoutText(const Text& label, const Rect& rect, const TextMetrics& metrics, float scale = 1.0f);

// The text scale of the root canvas an element lies on (1 off every canvas).
float textScaleOf(const class GameObject& object);

// The link id under a screen position, or "" (the rich-text service).
std::string findLinkAt(const Text& label, glm::vec2 screenPosition, const class Camera& camera,
                       const TextMetrics& metrics);

}  // namespace eng
