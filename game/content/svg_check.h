#pragma once
// What a picture file must be for the game to draw it: a well-formed SVG document with its size and
// viewBox, using only what SDL2_image's built-in renderer draws.
#include <optional>
#include <string>

namespace game {

// What is wrong with the SVG text, in one short phrase; none when the picture will draw.
std::optional<std::string> svgProblem(const std::string& text);

}  // namespace game
