#pragma once
#include "engine/ui/color.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

// One run of text with one style, as parsed from rich-text markup.
struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color;
    std::string link;  // "" when not inside a link
};

// Parses <b>, <color=#RRGGBB[AA]> or <color=name>, <link="id"> (and <link=id>) with their closing tags.
// Unknown or malformed tags are kept as plain text; unclosed tags run to the end. Never throws.
std::vector<TextRun> parseRichText(const std::string& markup);
// The text without markup.
std::string plainText(const std::string& markup);

}  // namespace eng
