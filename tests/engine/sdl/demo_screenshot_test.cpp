/*
 * Runs the demo offscreen for three frames, has it save a screenshot, and checks by pixel colour
 * that the picture and the title were drawn. The PNG is loaded back and converted to a fixed byte
 * layout, which inspect needs to read the channels.
 */
#include "engine/examples/demo_scene.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

struct Counts {
    int distinct = 0;  // first pixel differs from some other pixel: > 0
    int pictureGreen = 0;
    int titleWhite = 0;
};

// Counts, in the window's picture, the SVG's green bar in the upper part and the white title at the top.
Counts inspect(SDL_Surface* s) {
    Counts c;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    // pitch is the length of a row in bytes and may exceed four times the width, so rows are
    // stepped by pitch and only columns by 4.
    auto at = [&](int x, int y) { return px + y * s->pitch + x * 4; };
    const Uint8* first = at(0, 0);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = at(x, y);
            if (p[0] != first[0] || p[1] != first[1] || p[2] != first[2]) ++c.distinct;
            // Working with a fraction of the height keeps the regions independent of the window
            // size: at a height of 960, the picture's part is rows 0 to 431.
            float fy = float(y) / float(s->h);
            // The tolerance admits slightly blended shades: red 0x66 is 102, so 79 to 125 passes.
            if (fy < 0.45f && std::abs(p[0] - 0x66) < 24 && std::abs(p[1] - 0xBB) < 24 && std::abs(p[2] - 0x6A) < 24)
                ++c.pictureGreen;
            if (fy < 0.15f && p[0] > 230 && p[1] > 230 && p[2] > 230) ++c.titleWhite;
        }
    return c;
}

}  // namespace

TEST(DemoScreenshot, DrawsThePictureAndTheCyrillicTitleOffscreen) {
    // SDL reads these variables when it starts its video and audio, so they must be set before
    // runDemo.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto file = std::filesystem::temp_directory_path() / ("engine_demo_shot_" + std::to_string(getpid()) + ".png");
    // A file left from a previous run with the same process id would satisfy the existence check
    // below.
    std::filesystem::remove(file);

    eng::demo::DemoOptions options;
    options.screenshot = file;
    options.frames = 3;
    int code = eng::demo::runDemo(options);
    if (code == eng::demo::kNoVideo) GTEST_SKIP() << "SDL video cannot start here";
    ASSERT_EQ(code, eng::demo::kOk);
    ASSERT_TRUE(std::filesystem::exists(file));

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts red, green, blue and alpha in that byte order on any machine. The result is a
    // separate surface, so the loaded one can be freed straight away.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    Counts c = inspect(shot);
    SDL_FreeSurface(shot);
    std::filesystem::remove(file);

    EXPECT_GT(c.distinct, 0) << "the screenshot is blank";
    EXPECT_GT(c.pictureGreen, 50) << "the SVG picture is not drawn";
    EXPECT_GT(c.titleWhite, 50) << "the title text is not drawn";
}
