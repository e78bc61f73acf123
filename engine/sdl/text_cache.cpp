#include "engine/sdl/text_cache.h"

namespace eng {

TextCache::~TextCache() {
    for (auto& [key, e] : pieces_) SDL_DestroyTexture(e.piece.texture);
}

TextCache::Piece TextCache::get(const std::string& utf8, bool bold, int pixels) {
    if (auto it = pieces_.find(std::make_tuple(std::string_view(utf8), bold, pixels)); it != pieces_.end()) {
        it->second.lastUsed = frame_;
        return it->second.piece;
    }
    Piece piece;
    if (TTF_Font* font = fonts_.at(bold, pixels)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
            piece.texture = SDL_CreateTextureFromSurface(renderer_, s);
            piece.width = s->w;
            piece.height = s->h;
            SDL_FreeSurface(s);
            if (piece.texture) SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
        }
    }
    pieces_.emplace(std::make_tuple(utf8, bold, pixels), Entry{piece, frame_});  // a failed piece is remembered too, so it is not retried every frame
    return piece;
}

void TextCache::endFrame(int maxIdleFrames) {
    ++frame_;
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        if (frame_ - it->second.lastUsed > uint64_t(maxIdleFrames)) {
            SDL_DestroyTexture(it->second.piece.texture);
            it = pieces_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
