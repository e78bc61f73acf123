#include "engine/sdl/sprite_cache.h"

#include "engine/core/log.h"
#include "engine/ui/svg_attribute.h"

#include <SDL2/SDL_image.h>

#include <fstream>
#include <sstream>
#include <string_view>

namespace eng {
namespace {

constexpr int kLargestSide = 4096;

bool isSvg(const std::string& path) {
    auto ext = std::filesystem::path(path).extension().string();
    return ext == ".svg" || ext == ".SVG";
}

// A content path must stay inside the content folder.
bool isContentRelative(const std::string& sprite) {
    std::filesystem::path p(sprite);
    if (p.is_absolute()) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

// The width and height an SVG's root element gives in whole pixels, as SDL2_image sizes the picture; none
// when they are missing or in other units, and the picture has to be decoded to learn its size.
std::optional<glm::vec2> declaredSvgSize(const std::string& svg) {
    const size_t open = svg.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    const size_t close = svg.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    const std::string_view root(svg.data() + open, close - open);
    auto attribute = [&](std::string_view name) -> std::optional<int> {
        const auto text = tagAttribute(root, name);
        if (!text || text->empty() || text->size() > 5) return std::nullopt;
        int value = 0;
        for (char c : *text) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value > 0 ? std::optional<int>(value) : std::nullopt;
    };
    auto w = attribute("width"), h = attribute("height");
    if (!w || !h) return std::nullopt;
    return glm::vec2(float(*w), float(*h));
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path contentDir)
    : renderer_(renderer), contentDir_(std::move(contentDir)) {}

SpriteCache::~SpriteCache() {
    for (auto& [key, e] : textures_) SDL_DestroyTexture(e.texture);
}

int SpriteCache::sizeClass(int pixels) {
    if (pixels <= 16) return 16;
    // Within an octave [step, 2 step): halves below 64 pixels, quarters below 512, eighths above, so a
    // picture is never rasterised much larger than it is drawn (a full-screen background costs the most).
    for (int step = 16; step < kLargestSide; step *= 2) {
        const int parts = step < 64 ? 2 : step < 512 ? 4 : 8;
        for (int k = 1; k <= parts; ++k)
            if (pixels <= step + step * k / parts) return step + step * k / parts;
    }
    return kLargestSide;
}

const std::string* SpriteCache::source(const std::string& sprite) {
    if (auto it = files_.find(sprite); it != files_.end()) return &it->second;
    if (broken_.count(sprite)) return nullptr;
    if (!isContentRelative(sprite)) {
        log::error("The picture '{}' is not a path inside the content folder; it is not drawn", sprite);
        broken_.insert(sprite);
        return nullptr;
    }
    std::ifstream in(contentDir_ / sprite, std::ios::binary);
    if (!in) {
        log::error("Cannot read the picture '{}' from the content folder; it is not drawn", sprite);
        broken_.insert(sprite);
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return &(files_[sprite] = bytes.str());
}

std::optional<glm::vec2> SpriteCache::naturalSize(const std::string& sprite) {
    if (auto it = natural_.find(sprite); it != natural_.end()) return it->second;
    const std::string* data = source(sprite);
    if (!data) return std::nullopt;
    if (isSvg(sprite))
        if (auto declared = declaredSvgSize(*data)) return natural_[sprite] = *declared;
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(data->data(), int(data->size())), 1);
    if (!s) {
        log::error("Cannot decode the picture '{}': {}; it is not drawn", sprite, IMG_GetError());
        broken_.insert(sprite);
        files_.erase(sprite);
        return std::nullopt;
    }
    glm::vec2 size(s->w, s->h);
    SDL_FreeSurface(s);
    return natural_[sprite] = size;
}

SDL_Texture* SpriteCache::get(const std::string& sprite, glm::ivec2 pixels) {
    int w = sizeClass(std::max(pixels.x, 1)), h = sizeClass(std::max(pixels.y, 1));
    if (auto it = textures_.find(std::make_tuple(std::string_view(sprite), w, h)); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    const std::string* data = source(sprite);
    if (!data) return nullptr;
    SDL_Surface* s = nullptr;
    if (auto natural = naturalSize(sprite)) {
        SDL_RWops* rw = SDL_RWFromConstMem(data->data(), int(data->size()));
        // SDL2_image keeps the picture's aspect: rasterise for the side that needs the finer scale.
        bool byWidth = float(w) / std::max(natural->x, 1.0f) >= float(h) / std::max(natural->y, 1.0f);
        s = isSvg(sprite) ? IMG_LoadSizedSVG_RW(rw, byWidth ? w : 0, byWidth ? 0 : h) : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    SDL_FreeSurface(s);
    if (!t) {
        log::error("Cannot rasterise the picture '{}': {}; it is not drawn", sprite, SDL_GetError());
        broken_.insert(sprite);
        files_.erase(sprite);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_.emplace(std::make_tuple(sprite, w, h), Entry{t, frame_});
    return t;
}

void SpriteCache::endFrame(int maxIdleFrames) {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > uint64_t(maxIdleFrames)) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
