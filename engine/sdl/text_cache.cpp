/*
 * Turns text into SDL textures and keeps them by text, weight and pixel size. A draw calls get(),
 * which returns the kept piece, a scaled piece of another size while the size is still changing,
 * or a new one from render(). Texts queued by nameAhead() go through the same render() when
 * renderAhead() is called. endFrame() advances the frame counter by which the age of a piece is
 * measured, and destroys those idle too long.
 */
#include "engine/sdl/text_cache.h"

#include "engine/core/content_limits.h"
#include "engine/core/log.h"

#include <cmath>

namespace eng {
namespace {
// A minute at 60 frames a second: long enough for a match's later deals to find their texts.
constexpr uint64_t kAheadKeptFrames = 3600;
}  // namespace

TextCache::~TextCache() { dropAll(); }

void TextCache::dropAll() {
    for (auto& [key, e] : pieces_) SDL_DestroyTexture(e.piece.texture);
    byKey_.clear();
    idle_.clear();
    pieces_.clear();
    ahead_.clear();
    aheadNamed_.clear();
}

void TextCache::nameAhead(const std::string& utf8, bool bold, int pixels) {
    if (pixels < 1 || utf8.empty()) return;
    Key key{utf8, bold, pixels};
    // The set mirrors the queue, so a text named again while it waits is not queued twice.
    if (pieces_.contains(key) || !aheadNamed_.insert(key).second) return;
    ahead_.push_back(std::move(key));
}

bool TextCache::renderAhead() {
    while (!ahead_.empty()) {
        Key key = std::move(ahead_.front());
        ahead_.pop_front();
        aheadNamed_.erase(key);
        const auto& [utf8, bold, pixels] = key;
        if (pieces_.contains(key)) continue;  // drawn meanwhile
        render(utf8, bold, pixels);
        // render() stores an entry even when it fails, so this find always hits.
        pieces_.find(key)->second.keptUntil = frame_ + kAheadKeptFrames;
        return true;
    }
    return false;
}

// The cache keeps ownership of the texture: a returned piece is valid only until endFrame() or
// dropAll() destroys it.
TextCache::Piece TextCache::get(const std::string& utf8, bool bold, int pixels) {
    const auto key = std::make_tuple(std::string_view(utf8), bold, pixels);
    if (auto it = byKey_.find(pieces_, key); it != pieces_.end()) {
        it->second.lastUsed = frame_;
        return it->second.piece;
    }
    // A text with no drawn size to borrow is rendered at once, settled or not, so it does not stay
    // blank.
    if (!settling_.settled(key, frame_))
        if (auto scaled = otherSize(utf8, bold, pixels)) return *scaled;
    ++renderedOnDraws_;
    return render(utf8, bold, pixels);
}

std::optional<TextCache::Piece> TextCache::otherSize(const std::string& utf8, bool bold, int pixels) {
    auto best = pieces_.end();
    // Sizes come in ascending order and only a strictly nearer one replaces the best, so a tie
    // goes to the smaller: for 30 with 20 and 40 kept, 20 is scaled by 1.5.
    for (auto it = pieces_.lower_bound(std::make_tuple(std::string_view(utf8), bold, 0));
         it != pieces_.end() && std::get<0>(it->first) == utf8 && std::get<1>(it->first) == bold; ++it)
        if (it->second.piece.texture &&
            (best == pieces_.end() || std::abs(std::get<2>(it->first) - pixels) < std::abs(std::get<2>(best->first) - pixels)))
            best = it;
    if (best == pieces_.end()) return std::nullopt;
    // Counts as a use, so the borrowed size is not swept while it stands in.
    best->second.lastUsed = frame_;
    Piece scaled = best->second.piece;
    const float scale = float(pixels) / float(std::get<2>(best->first));
    scaled.width = std::max(1, int(std::lround(float(scaled.width) * scale)));
    scaled.height = std::max(1, int(std::lround(float(scaled.height) * scale)));
    return scaled;
}

TextCache::Piece TextCache::render(const std::string& utf8, bool bold, int pixels) {
    Piece piece;
    int w = 0, h = 0;
    TTF_Font* font = fonts_.at(bold, pixels);
    // Widened to 64 bits, as the product of two ints could overflow before the comparison.
    if (font && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0 && std::int64_t(w) * h > limits::kTextTexturePixels) {
        log::error("A text of {} bytes is not drawn at {} pixels: its texture would be {}x{}, more than the {} pixels a "
                   "text may take",
                   utf8.size(), pixels, w, h, limits::kTextTexturePixels);
        font = nullptr;
    }
    if (font) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
            piece.texture = SDL_CreateTextureFromSurface(renderer_, s);
            piece.width = s->w;
            piece.height = s->h;
            SDL_FreeSurface(s);
            if (piece.texture) SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
        }
    }
    idle_.added(frame_);
    byKey_.added(pieces_.emplace(std::make_tuple(utf8, bold, pixels), Entry{piece, frame_}).first);  // a failed piece is remembered too, so it is not retried every frame
    return piece;
}

void TextCache::endFrame(int maxIdleFrames) {
    settling_.endFrame(frame_);
    ++frame_;
    if (!idle_.needed(frame_, maxIdleFrames)) return;
    idle_.begin(maxIdleFrames);
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        // With a limit of 120, a piece last used in frame 10 stays at frame 130 and goes at 131.
        if (frame_ - it->second.lastUsed > uint64_t(maxIdleFrames) && frame_ > it->second.keptUntil) {
            SDL_DestroyTexture(it->second.piece.texture);
            // The index must hear of it while the iterator is still valid.
            byKey_.erasing(it);
            it = pieces_.erase(it);
        } else {
            idle_.kept(std::max(idle_.dueAfterUse(it->second.lastUsed), it->second.keptUntil + 1));
            ++it;
        }
    }
}

}  // namespace eng
