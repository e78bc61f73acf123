// The floor the game is measured against: a bare SDL2 program that opens a window and a renderer the way
// the game does, uploads textures of the sizes a match frame of the game draws, and draws all of them
// every frame. It reports start-up and frame cost exactly as the game's --exit-after-first-frame and
// --frames do.
#include "app/frame_stats.h"

#include <CLI/CLI.hpp>
#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

// texture is an index into SceneDraws::textures, and readDraws() refuses one that is out of range.
// w and h are the size drawn, which need not be the size of the texture.
struct Quad {
    size_t texture;
    float w, h;
};

struct SceneDraws {
    std::vector<SDL_Point> textures;
    std::vector<Quad> quads;
    int fills = 0;
};

// Reads the "draws" of the game's --frames summary (or that object on its own).
bool readDraws(const std::string& file, SceneDraws& out, std::string& error) {
    std::ifstream in(file);
    if (!in) return error = "cannot read " + file, false;
    // Parsing without exceptions gives a discarded value for bad JSON. That is no object, so it
    // ends in the "holds no draws" error below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("draws")) j = j["draws"];
    // Indexing a missing key of a non-const object yields null, which is no array, so a missing
    // list is refused here too.
    if (!j.is_object() || !j["textures"].is_array() || !j["quads"].is_array())
        return error = file + " holds no draws (run the game with --frames N and save its summary line)", false;
    // at() throws on a pair or triple that is too short and get() on a value that is no number.
    // Both become an error text, but out may be partly filled by then, so a caller must drop it on
    // false.
    try {
        for (auto& t : j["textures"]) out.textures.push_back({t.at(0).get<int>(), t.at(1).get<int>()});
        for (auto& q : j["quads"]) {
            size_t i = q.at(0).get<size_t>();
            // The textures are read first so that each index can be checked: with 3 listed, 0 to 2
            // pass and 3 is refused. drawFrame() relies on this and indexes without a check.
            if (i >= out.textures.size()) return error = file + " draws a texture it does not list", false;
            out.quads.push_back({i, q.at(1).get<float>(), q.at(2).get<float>()});
        }
        out.fills = j.value("fills", 0);
    } catch (const nlohmann::json::exception& e) {
        return error = file + ": " + e.what(), false;
    }
    return true;
}

// A picture-like texture: opaque inside a transparent border, uploaded from a surface as the game uploads
// its rasterised pictures. Filled as cheaply as SDL allows: the baseline is the floor, not a rasteriser.
SDL_Texture* makeTexture(SDL_Renderer* r, SDL_Point size) {
    // Sizes below 1 are raised to 1, since a texture needs at least one pixel each way. The
    // surface starts zeroed, that is transparent, and the fill leaves a one pixel border: a
    // 300x200 picture gets 298x198 opaque pixels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(size.x, 1), std::max(size.y, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Rect inside{1, 1, s->w - 2, s->h - 2};
    SDL_FillRect(s, &inside, SDL_MapRGBA(s->format, 200, 170, 120, 255));
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Expects textures in the order of scene.textures, none of them null. Later draws cover earlier
// ones: the clear, the full-screen background, the quads, then the translucent boxes.
void drawFrame(SDL_Renderer* r, const SceneDraws& scene, const std::vector<SDL_Texture*>& textures, int frame) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_RenderSetViewport(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 24, 24, 28, 255);
    SDL_RenderFillRect(r, nullptr);
    for (size_t i = 0; i < scene.quads.size(); ++i) {
        const Quad& q = scene.quads[i];
        // Spreads the quads over the output and moves each one pixel to the right per frame,
        // wrapping at the width. In a 1080x1920 output, quad 2 of size 260x380 at frame 10 is
        // centred on x = 194 + 10 = 204 and y = 422, so its corner is at (74, 232).
        float x = float((i * 97 + size_t(frame)) % size_t(std::max(w, 1))) - q.w * 0.5f;
        float y = float((i * 211) % size_t(std::max(h, 1))) - q.h * 0.5f;
        SDL_FRect dst{x, y, q.w, q.h};
        // An alpha below 255 makes even the opaque inside of the texture blend with what lies
        // under it.
        SDL_SetTextureAlphaMod(textures[q.texture], 230);
        SDL_RenderCopyExF(r, textures[q.texture], nullptr, &dst, 0.0, nullptr, SDL_FLIP_NONE);
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 120);
    for (int i = 0; i < scene.fills; ++i) {
        // The product is taken before the remainder: at width 1080 box 30 starts at 1200 % 1080 =
        // 120.
        SDL_FRect box{float(i * 40 % std::max(w, 1)), float(i * 90 % std::max(h, 1)), 200, 120};
        SDL_RenderFillRectF(r, &box);
    }
}

// Empties the whole queue even after a quit event, and returns false if there was one.
bool pumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) open = false;
    return open;
}

}  // namespace

int main(int argc, char** argv) {
    std::string drawsFile;
    bool exitAfterFirstFrame = false;
    int frames = 0;
    std::vector<int> windowSize{540, 960};
    CLI::App cli{"Bare SDL2 baseline: a window, a renderer and the textures of one game frame, drawn every frame"};
    cli.add_option("--draws", drawsFile, "The game's --frames summary line (its \"draws\" are copied)")->required();
    cli.add_flag("--exit-after-first-frame", exitAfterFirstFrame, "Quit once the first frame is presented");
    // A given count must be above 0. Left out, frames stays 0 and the loop below draws nothing
    // unless the first-frame flag is set.
    cli.add_option("--frames", frames, "Run N frames, then print the per-frame CPU time summary")
        ->check(CLI::PositiveNumber);
    cli.add_option("--window-size", windowSize, "Window width and height in points")->expected(2);
    CLI11_PARSE(cli, argc, argv);

    SceneDraws scene;
    std::string error;
    if (!readDraws(drawsFile, scene, error)) {
        std::cerr << "sdl_baseline: " << error << std::endl;
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "sdl_baseline: cannot start SDL video: " << SDL_GetError() << std::endl;
        return 2;
    }
    // SDL reads this hint when a texture is created, so it has to be set before makeTexture()
    // runs.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowSize[0],
                                          windowSize[1], SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    // Without an accelerated renderer the software one is tried, and only when that fails too does
    // the program give up.
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << "sdl_baseline: cannot open a window with a renderer: " << SDL_GetError() << std::endl;
        SDL_Quit();
        return 2;
    }
    // This applies to the fills alone; without it the boxes in drawFrame() would ignore their
    // alpha. Textures carry a blend mode of their own, set in makeTexture().
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    // Presenting on the offscreen driver does not wait for the drawing; like the game, wait for GL to finish.
    using GlFinish = void (*)();
    SDL_RendererInfo info{};
    // The prefix matches both "opengl" and "opengles2". With another renderer or video driver
    // finish stays null and the loop skips the call.
    const bool gl = SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name).starts_with("opengl");
    GlFinish finish = gl && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen"
                          ? reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"))
                          : nullptr;
    std::vector<SDL_Texture*> textures;
    for (SDL_Point size : scene.textures) textures.push_back(makeTexture(renderer, size));
    for (SDL_Texture* t : textures)
        if (!t) {
            std::cerr << "sdl_baseline: cannot create a texture: " << SDL_GetError() << std::endl;
            return 2;
        }

    constexpr double kBudget = 1.0 / 60.0;  // the game's frame cap
    const double frequency = double(SDL_GetPerformanceFrequency());
    app::FrameStats stats(frames);
    // The first-frame flag wins over --frames when both are given.
    const int total = exitAfterFirstFrame ? 1 : frames;
    for (int i = 0; i < total; ++i) {
        uint64_t start = SDL_GetPerformanceCounter();
        stats.beginFrame();
        bool open = pumpEvents();
        stats.beginRender();
        drawFrame(renderer, scene, textures, i);
        SDL_RenderPresent(renderer);
        if (finish) finish();
        // Ends the frame after the present and the optional glFinish, so their cost is counted,
        // and before the delay, so the idle time is not.
        stats.endFrame();
        if (!open) break;
        double spent = double(SDL_GetPerformanceCounter() - start) / frequency;
        // Sleeps for the rest of the frame's budget in whole milliseconds, rounded down: after 5
        // ms of work 11.67 ms are left and 11 are asked for. A frame over budget is not made up
        // for later.
        if (!exitAfterFirstFrame && spent < kBudget) SDL_Delay(Uint32((kBudget - spent) * 1000.0));
    }
    if (exitAfterFirstFrame)
        std::cout << nlohmann::json{{"presented_at_ns", app::wallClockNs()}}.dump() << std::endl;
    else
        std::cout << stats.summary().dump() << std::endl;

    // Textures go before their renderer, because destroying a renderer frees its textures and
    // would leave these pointers dangling.
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
