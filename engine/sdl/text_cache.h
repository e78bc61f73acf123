#pragma once
#include "engine/sdl/fonts.h"
#include "engine/sdl/idle_sweep.h"
#include "engine/sdl/map_index.h"
#include "engine/sdl/settled_sizes.h"

#include <SDL2/SDL.h>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace eng {

// Rendered pieces of text, white on clear (tinted when drawn), kept while they are drawn. A text that
// changes size from frame to frame (on a card in flight) is drawn scaled from the size it has, and rendered
// at its own size once it keeps a size for two frames: a moving card costs no font rendering.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Piece {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // the size it is drawn at
    };
    // The text at a pixel size; an empty piece when it cannot be drawn.
    Piece get(const std::string& utf8, bool bold, int pixels);
    // Names a text to render ahead of the frame that first draws it (renderAhead). A piece rendered ahead
    // is kept a minute even if it is not drawn meanwhile; its font size is opened with it.
    void nameAhead(const std::string& utf8, bool bold, int pixels);
    // Renders the next text named ahead; false when none waits.
    bool renderAhead();
    size_t namedAheadCount() const { return ahead_.size(); }
    // The pieces rendered on draws (not ahead) since the cache was made.
    uint64_t renderedOnDraws() const { return renderedOnDraws_; }
    // Drops pieces that were not drawn in the last `maxIdleFrames` frames.
    void endFrame(int maxIdleFrames = 120);
    // Drops every piece (the system is short of memory); they are rendered again as they are next drawn.
    void dropAll();
    size_t pieceCount() const { return pieces_.size(); }

private:
    using Key = std::tuple<std::string, bool, int>;
    Piece render(const std::string& utf8, bool bold, int pixels);
    std::optional<Piece> otherSize(const std::string& utf8, bool bold, int pixels);

    struct Entry {
        Piece piece;
        uint64_t lastUsed;
        uint64_t keptUntil = 0;  // a piece rendered ahead stays until this frame, drawn or not
    };
    SDL_Renderer* renderer_;
    Fonts& fonts_;
    using Pieces = std::map<Key, Entry, std::less<>>;
    Pieces pieces_;            // by text, then size: otherSize() walks a text's sizes
    MapIndex<Pieces> byKey_;  // what a draw looks up
    IdleSweep idle_;
    SettledSizes<Key> settling_;
    std::deque<Key> ahead_;  // named ahead, not rendered yet, in the order named
    std::set<Key> aheadNamed_;
    uint64_t frame_ = 0;
    uint64_t renderedOnDraws_ = 0;
};

}  // namespace eng
