#pragma once
#include "engine/ui/graphic.h"

#include <string>

namespace eng {

enum class TextAlign { Left, Center, Right };

// A text label. With `richText`, the text may carry <b>…</b>, <color=#RRGGBB[AA]>…</color> and
// <link="id">…</link> markup. With `autoSize`, the font shrinks from `fontSizeMax` down to `fontSizeMin`
// until the text fits the rectangle; it wraps at the rectangle's width.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48;
    bool autoSize = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    bool bold = false;
    bool richText = true;
    TextAlign align = TextAlign::Center;
    bool verticalCenter = true;
};

}  // namespace eng
