#pragma once
#include <SDL2/SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// SDL2_image rasterises a whole SVG on one core, and a full-screen picture takes a tenth of a second and
// more. A large one is rasterised here in horizontal bands on several threads instead: each band is the
// picture with its root's viewBox narrowed to the band's rows, drawn at the same scale, and the bands are
// put together into one raster with the same pixels as the whole one.

// The SVG with its root element showing only the rows [top, top + rows) of a raster drawn at `scale`
// (pixels per unit of its own width and height); none when its root does not say its size in whole
// pixels, or stretches its viewBox (a band of it would not be a band of the whole).
std::optional<std::string> svgBand(std::string_view svg, float scale, int top, int rows);

// The picture rasterised as IMG_LoadSizedSVG_RW would (`width` or `height` 0 keeps its aspect), in up
// to `bands` bands on as many threads when it is large; null (IMG_GetError says why) when it cannot be read.
SDL_Surface* rasteriseSvgInBands(std::string_view svg, int width, int height, int bands);

}  // namespace eng
