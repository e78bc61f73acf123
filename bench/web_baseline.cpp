// The floor the web page is measured against: a bare SDL2 WebAssembly page that opens a window and a
// renderer the way the game does (engine/sdl/sdl_window.cpp), uploads one texture, and draws it on the
// browser's animation frames like the game. Its shell (web_baseline.html) marks the first frame as the game's
// page does; bench/web_first_frame.mjs times both pages in the same browser run.
#include <SDL2/SDL.h>
#include <emscripten.h>

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;

// A picture-sized texture, opaque inside a transparent border, uploaded from a surface as the game uploads
// its pictures.
SDL_Texture* makeTexture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Rect inside{1, 1, w - 2, h - 2};
    SDL_FillRect(s, &inside, SDL_MapRGBA(s->format, 200, 170, 120, 255));
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    return t;
}

void frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {}
    SDL_SetRenderDrawColor(renderer, 24, 24, 28, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("SDL2 baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return 1;
    texture = makeTexture(512, 512);
    if (!texture) return 1;
    emscripten_set_main_loop(frame, 0, true);
    return 0;
}
