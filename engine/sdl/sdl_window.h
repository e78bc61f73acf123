#pragma once
#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace eng {

// The largest rectangle of `aspect` (width / height) centred in an output of `output` pixels.
SDL_Rect letterbox(glm::ivec2 output, float aspect);
// The aspect of the screen shown in an output of `output` pixels: the output's own, kept between the
// tallest and the widest allowed (a window outside that range is letter-boxed to its nearest end).
float screenAspect(glm::ivec2 output, float widest, float tallest);

// Where the letter-boxed screen lies in the window: converts window points and normalised finger
// positions to screen pixels (origin bottom-left of the letter-boxed area, y up).
struct ScreenMapping {
    glm::vec2 windowPoints{1, 1};  // the window's size in points (mouse coordinates)
    glm::vec2 outputPixels{1, 1};  // the renderer's output in pixels (larger on high-DPI screens)
    SDL_Rect viewport{0, 0, 1, 1};

    glm::vec2 fromPixels(glm::vec2 pixels) const;
    glm::vec2 fromWindowPoint(glm::vec2 points) const { return fromPixels(points * outputPixels / windowPoints); }
    glm::vec2 fromNormalized(glm::vec2 n) const { return fromPixels(n * outputPixels); }
};

// A portrait, resizable, high-DPI aware window with its renderer.
class SdlWindow {
public:
    // Null (with a logged error) when no window can be opened.
    static std::unique_ptr<SdlWindow> open(const std::string& title, glm::ivec2 size);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    glm::ivec2 outputSize() const;
    // The mapping for a screen of `aspect` letter-boxed into the window.
    ScreenMapping mapping(float aspect) const;

    // Shows the frame drawn. Where nothing throttles presenting (the offscreen driver) it also waits for the
    // GL driver to finish drawing, as a display's refresh would; unthrottled, queued frames pile up in memory.
    void present();

    // Writes what the renderer has drawn so far (before it is presented) to a PNG file.
    bool savePng(const std::filesystem::path& file) const;

    // Gives the window the picture at `file` (SVG or PNG) as its icon; "" or why it could not.
    std::string setIcon(const std::filesystem::path& file);

private:
    SdlWindow(SDL_Window* w, SDL_Renderer* r);
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    void (*finishDrawing_)() = nullptr;  // glFinish, when presenting does not wait by itself
};

// The picture at `file` (SVG or PNG; an SVG is drawn `svgSize` pixels square) as a surface, or null with
// `problem` saying why not. The caller frees it.
SDL_Surface* loadPicture(const std::filesystem::path& file, int svgSize, std::string& problem);

// Writes the renderer's current output to a PNG file; false (logged) on failure.
bool saveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace eng
