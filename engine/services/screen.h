#pragma once
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace eng {

// The screen in pixels and its safe area (the part no notch or rounded corner covers), origin bottom-left.
struct Screen {
    glm::vec2 size{1080, 1920};
    Rect safeArea{{0, 0}, {1080, 1920}};
};

// Parses a simulated notch "top,bottom,left,right" in pixels (command-line option or environment) into
// a safe area for a screen of `size`; none when the text is malformed.
std::optional<Rect> parseSafeInsets(const std::string& text, glm::vec2 size);
// Parses a screen size "WxH" in whole pixels (both at least 1); none when the text is malformed.
std::optional<glm::vec2> parseScreenSize(const std::string& text);

}  // namespace eng
