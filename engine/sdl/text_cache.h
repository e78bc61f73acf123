#pragma once
#include "engine/sdl/fonts.h"

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace eng {

// Rendered pieces of text, white on clear (tinted when drawn), kept while they are drawn.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Piece {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // The text at a pixel size; an empty piece when it cannot be drawn.
    Piece get(const std::string& utf8, bool bold, int pixels);
    // Drops pieces that were not drawn in the last `maxIdleFrames` frames.
    void endFrame(int maxIdleFrames = 120);

private:
    struct Entry {
        Piece piece;
        uint64_t lastUsed;
    };
    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::map<std::tuple<std::string, bool, int>, Entry, std::less<>> pieces_;  // looked up without copying the text
    uint64_t frame_ = 0;
};

}  // namespace eng
