#include "engine/sdl/svg_bands.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace eng {
namespace {

// Gradients, curves and strokes that cross the seams between bands, edges that fall between pixel rows,
// and shapes reaching past the picture's edges.
const std::string kPicture =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="500" viewBox="0 0 600 1000">)svg"
    R"svg(<defs><linearGradient id="wall" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#3b2619"/>)svg"
    R"svg(<stop offset="100%" stop-color="#141a28"/></linearGradient><radialGradient id="lamp" cx="50%" cy="50%" r="50%">)svg"
    R"svg(<stop offset="0%" stop-color="#ffb769" stop-opacity="0.8"/><stop offset="100%" stop-color="#ffb769" stop-opacity="0"/>)svg"
    R"svg(</radialGradient></defs><rect width="600" height="1000" fill="url(#wall)"/>)svg"
    R"svg(<circle cx="300" cy="333.3" r="260" fill="url(#lamp)"/><circle cx="450" cy="700" r="90" fill="#fa3"/>)svg"
    R"svg(<path d="M-20 190 C 200 400, 400 100, 640 520 C 500 700, 300 500, 100 760 Z" fill="#c0d0e0" fill-opacity="0.5"/>)svg"
    R"svg(<rect x="40.25" y="249.7" width="520" height="500.6" rx="30" fill="none" stroke="#20ff40" stroke-width="7"/>)svg"
    R"svg(</svg>)svg";

// Premultiplied, so that the colour of a pixel nothing covers (which the rasteriser fills in from its
// neighbours) does not count.
int channel(const Uint8* pixel, int c) { return c == 3 ? pixel[3] : pixel[c] * pixel[3] / 255; }

SDL_Surface* whole(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return s;
}

struct Difference {
    int largest = 0, row = -1;  // the largest difference of a channel, and the row it is in
    double share = 0;           // the share of channel values that differ by more than 2
};

Difference difference(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    long differing = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + std::ptrdiff_t(y) * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + std::ptrdiff_t(y) * b->pitch;
        for (int x = 0; x < a->w; ++x)
            for (int c = 0; c < 4; ++c) {
                const int by = std::abs(channel(pa + 4 * x, c) - channel(pb + 4 * x, c));
                differing += by > 2;
                if (by > d.largest) d.largest = by, d.row = y;
            }
    }
    d.share = double(differing) / (4.0 * a->w * a->h);
    return d;
}

TEST(SvgBands, BandsPutTogetherMatchTheWholeRasterSeamsIncluded) {
    const struct {
        int width, height, bands;
    } cases[] = {{600, 0, 4}, {1152, 0, 8}, {0, 1333, 7}, {700, 900, 3}, {601, 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " + std::to_string(c.bands));
        SDL_Surface* expected = whole(kPicture, c.width, c.height);
        SDL_Surface* banded = rasteriseSvgInBands(kPicture, c.width, c.height, c.bands);
        ASSERT_NE(expected, nullptr);
        ASSERT_NE(banded, nullptr);
        ASSERT_EQ(banded->w, expected->w);
        ASSERT_EQ(banded->h, expected->h);
        // SDL2_image's rasteriser steps along an edge in fixed point, so a long slanted edge of a whole
        // raster drifts from its place by a fraction of a pixel (a few pixels over a tall picture); a band
        // starts the stepping afresh. What differs is the antialiasing of such edges by a quarter of a
        // pixel at most, in a few pixels: nothing a player can see. The game's backgrounds differ by at
        // most 13 of 255 in 0.1 % of their values.
        const Difference d = difference(banded, expected);
        EXPECT_LE(d.largest, 64) << "at row " << d.row;
        EXPECT_LT(d.share, 0.005);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(banded);
    }
}

TEST(SvgBands, APictureThatCannotBeBandedIsRasterisedWhole) {
    const std::string cases[] = {
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)svg",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="400" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)svg",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="400" viewBox="0 0 10 40" preserveAspectRatio="none"><rect width="10" height="10"/></svg>)svg",
    };
    for (const std::string& svg : cases) {
        SCOPED_TRACE(svg);
        EXPECT_FALSE(svgBand(svg, 4.0f, 0, 100));
        SDL_Surface* expected = whole(svg, 400, 0);
        SDL_Surface* banded = rasteriseSvgInBands(svg, 400, 0, 8);
        ASSERT_EQ(banded != nullptr, expected != nullptr);
        if (expected) {
            EXPECT_EQ(banded->w, expected->w);
            EXPECT_EQ(banded->h, expected->h);
            EXPECT_EQ(difference(banded, expected).largest, 0);
        }
        SDL_FreeSurface(expected);
        SDL_FreeSurface(banded);
    }
    EXPECT_EQ(rasteriseSvgInBands("not a picture", 400, 0, 8), nullptr);
}

}  // namespace
}  // namespace eng
