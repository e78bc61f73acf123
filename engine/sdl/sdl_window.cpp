/*
 * Opens an SDL window with its renderer and works out where a letter-boxed screen lies inside it.
 * The mapping reads the window's size in points and its output in pixels afresh on each call, so a
 * copy held by a caller goes stale when the window is resized. Drawing goes through the renderer,
 * and a screenshot reads that same renderer back, so it has to be taken before the frame is
 * presented. Pictures are decoded from memory into surfaces, which the window icon uses.
 */
#include "engine/sdl/sdl_window.h"

#include "engine/core/log.h"
#include "engine/core/plain_file.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace eng {

SDL_Rect letterbox(glm::ivec2 output, float aspect) {
    // Written as !(aspect > 0) so that NaN is caught too, before the division below.
    if (output.x <= 0 || output.y <= 0 || !(aspect > 0)) return {0, 0, std::max(output.x, 0), std::max(output.y, 0)};
    // Full width is tried first, then full height if that overflows: 1000x1000 at 0.5625 gives h =
    // 1778, too tall, so h = 1000, w = 563 and x = 218.
    int w = output.x, h = int(std::lround(float(output.x) / aspect));
    if (h > output.y) {
        h = output.y;
        w = int(std::lround(float(output.y) * aspect));
    }
    return {(output.x - w) / 2, (output.y - h) / 2, w, h};
}

float screenAspect(glm::ivec2 output, float widest, float tallest) {
    if (output.x <= 0 || output.y <= 0) return widest;
    // std::clamp needs tallest <= widest; SdlPlatform's callers ensure it with std::min.
    return std::clamp(float(output.x) / float(output.y), tallest, widest);
}

glm::vec2 ScreenMapping::fromPixels(glm::vec2 pixels) const {
    // Flips y: with a viewport at y = 100 and 800 high, pixel row 100 becomes 800 and row 900
    // becomes 0.
    return {pixels.x - float(viewport.x), float(viewport.y + viewport.h) - pixels.y};
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, glm::ivec2 size) {
    // SDL reads this hint when a texture is created, so it is set before any can exist.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        log::error("Cannot open the game window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log::error("Cannot create a renderer for the game window: {}", SDL_GetError());
        SDL_DestroyWindow(w);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlWindow>(new SdlWindow(w, r));
}

SdlWindow::SdlWindow(SDL_Window* w, SDL_Renderer* r) : window_(w), renderer_(r) {
    SDL_RendererInfo info{};
    const char* driver = SDL_GetCurrentVideoDriver();
    bool gl = SDL_GetRendererInfo(r, &info) == 0 && info.name && std::string_view(info.name).starts_with("opengl");
    // Looked up after the renderer exists, since its GL context must be there; if the lookup gives
    // null, present() skips the call.
    if (gl && driver && std::string_view(driver) == "offscreen")
        finishDrawing_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
}

void SdlWindow::present() {
    SDL_RenderPresent(renderer_);
    if (finishDrawing_) finishDrawing_();
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

glm::ivec2 SdlWindow::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

ScreenMapping SdlWindow::mapping(float aspect) const {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &pw, &ph);
    glm::ivec2 out = outputSize();
    ScreenMapping m;
    // At least 1, because fromWindowPoint divides by it.
    m.windowPoints = glm::max(glm::vec2(pw, ph), glm::vec2(1));
    m.outputPixels = glm::max(glm::vec2(out), glm::vec2(1));
    m.viewport = letterbox(out, aspect);
    return m;
}

bool SdlWindow::savePng(const std::filesystem::path& file) const { return saveRendererPng(renderer_, file); }

SDL_Surface* loadPicture(const std::filesystem::path& file, int svgSize, std::string& problem) {
    files::ReadResult read = files::readRegular(file, 16u << 20);
    if (!read.ok()) {
        problem = file.string() + ": " + read.problem;
        return nullptr;
    }
    // The stream does not copy the bytes, so `read` must live until it is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(read.text.data(), int(read.text.size()));
    const bool svg = file.extension() == ".svg";
    // The 0 leaves the stream open, so both branches share the one close below.
    SDL_Surface* picture = svg ? IMG_LoadSizedSVG_RW(rw, svgSize, svgSize) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!picture) problem = file.string() + " is not a picture SDL_image can read: " + IMG_GetError();
    return picture;
}

std::string SdlWindow::setIcon(const std::filesystem::path& file) {
    std::string problem;
    // 128 pixels: sharp in a task bar and a window switcher, which scale it down as they need.
    SDL_Surface* icon = loadPicture(file, 128, problem);
    if (!icon) return problem;
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface can go.
    SDL_FreeSurface(icon);
    return "";
}

bool saveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file) {
    // Reading with a null rectangle covers the current viewport only; resetting it brings the
    // letter-box bars into the picture. It stays reset afterwards.
    SDL_RenderSetViewport(renderer, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!ok) log::error("Cannot write the screenshot {}: {}", file.string(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace eng
