// The guide's glow pulses over the element a panel talks about (a card on its point, the bar plate, a
// label): its picture is stretched to the lit window, the element and a margin around it, so whatever it
// draws inside lies across the element. A line or a step there showed as a pale second outline of the
// card, offset from its own frame, picture window and name plate.
#include "game/onboarding/tutorial_focus.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace game {
namespace {

TEST(GuideGlow, LiesEvenlyOverTheLitElementWhateverItsShape) {
    std::ifstream file(std::string(THREEBARS_CONTENT_DIR) + "/art/ui/glow_rect.svg");
    ASSERT_TRUE(file) << "art/ui/glow_rect.svg is missing";
    std::stringstream text;
    text << file.rdbuf();
    const std::string svg = text.str();
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* raw = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_TRUE(raw) << IMG_GetError();
    SDL_Surface* glow = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(glow);
    const float margin = TutorialFocus().margin;
    // Windows in canvas units: a card on its point, the bar plate, a short label, a square.
    const struct {
        float w, h;
    } windows[] = {{368, 496}, {1100, 260}, {300, 120}, {400, 400}};
    for (const auto& window : windows) {
        // The element's rectangle inside the window, in the picture's pixels.
        const int x0 = int(std::ceil(margin / window.w * float(glow->w))), x1 = glow->w - x0;
        const int y0 = int(std::ceil(margin / window.h * float(glow->h))), y1 = glow->h - y0;
        int least = 255, most = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const int alpha = static_cast<const Uint8*>(glow->pixels)[std::ptrdiff_t(y) * glow->pitch + 4 * x + 3];
                least = std::min(least, alpha);
                most = std::max(most, alpha);
            }
        EXPECT_LE(most - least, 3) << "over an element in a " << window.w << "x" << window.h
                                   << " window the glow's cover runs from " << least << " to " << most;
    }
    SDL_FreeSurface(glow);
}

}  // namespace
}  // namespace game
