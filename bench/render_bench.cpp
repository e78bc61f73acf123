// Rasterising pictures and text for the renderer, with a cold cache (first draw at a size) and a warm one
// (every later frame). A software renderer stands in for the window's: the work measured is the same.
#include "engine/sdl/fonts.h"
#include "engine/sdl/sprite_cache.h"
#include "engine/sdl/text_cache.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Pictures of a match frame at the pixel sizes a 1080x1920 screen draws them.
const std::vector<std::pair<std::string, glm::ivec2>> kPictures = {
    {"art/ui/background_prisoner.svg", {1080, 1920}}, {"art/cards/frame.svg", {260, 380}},
    {"art/cards/prisoner/03.svg", {230, 200}},       {"art/cards/back.svg", {260, 380}},
    {"art/ui/bar_frame.svg", {700, 60}},             {"art/icons/hp.svg", {64, 64}},
    {"art/faces/chief_4.svg", {300, 300}},           {"art/ui/panel.svg", {900, 600}},
};

// Texts of a match frame at their pixel sizes.
const std::vector<std::pair<std::string, int>> kTexts = {
    {"20", 48}, {"Publicity", 32}, {"Respect", 32}, {"The guards look the other way tonight.", 36},
    {"Тюремная почта", 36}, {"Exit", 40}, {"+3", 44}, {"Help", 40},
};

struct SoftwareRenderer {
    SoftwareRenderer() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~SoftwareRenderer() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A frame's worth of pictures, as the renderer asks for them: named, rasterised together, then drawn.
void drawPictures(eng::SpriteCache& cache, benchmark::State& state) {
    for (auto& [sprite, size] : kPictures) cache.get(sprite, size);
    cache.rasteriseMissing();
    for (auto& [sprite, size] : kPictures)
        if (!cache.get(sprite, size)) state.SkipWithError(("cannot rasterise " + sprite).c_str());
}

void BM_svgColdCache(benchmark::State& state) {
    SoftwareRenderer r;
    for (auto _ : state) {
        eng::SpriteCache cache(r.renderer, THREEBARS_CONTENT_DIR);
        drawPictures(cache, state);
    }
}
BENCHMARK(BM_svgColdCache)->Unit(benchmark::kMillisecond);

void BM_svgWarmCache(benchmark::State& state) {
    SoftwareRenderer r;
    eng::SpriteCache cache(r.renderer, THREEBARS_CONTENT_DIR);
    drawPictures(cache, state);
    for (auto _ : state) {
        drawPictures(cache, state);
        cache.endFrame();
    }
}
BENCHMARK(BM_svgWarmCache);

void drawTexts(eng::TextCache& cache, benchmark::State& state) {
    for (auto& [text, pixels] : kTexts)
        if (!cache.get(text, false, pixels).texture) state.SkipWithError(("cannot render the text " + text).c_str());
}

void BM_textColdCache(benchmark::State& state) {
    SoftwareRenderer r;
    eng::Fonts fonts;
    for (auto _ : state) {
        eng::TextCache cache(r.renderer, fonts);
        drawTexts(cache, state);
    }
}
BENCHMARK(BM_textColdCache)->Unit(benchmark::kMicrosecond);

void BM_textWarmCache(benchmark::State& state) {
    SoftwareRenderer r;
    eng::Fonts fonts;
    eng::TextCache cache(r.renderer, fonts);
    drawTexts(cache, state);
    for (auto _ : state) {
        drawTexts(cache, state);
        cache.endFrame();
    }
}
BENCHMARK(BM_textWarmCache);

}  // namespace
