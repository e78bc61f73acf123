#pragma once
#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace eng {

// Pictures from content, rasterised by SDL2_image at the size they are drawn. Sizes are rounded up to a
// size class (fractions of powers of two) so a scaling card reuses a few textures; textures not drawn
// for a while are dropped.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path contentDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The picture at a content-relative path rasterised for about `pixels`, or null when it cannot be
    // read (logged once per picture).
    SDL_Texture* get(const std::string& sprite, glm::ivec2 pixels);
    // The picture's own size (its SVG width and height), or none when it cannot be read.
    std::optional<glm::vec2> naturalSize(const std::string& sprite);

    // Drops textures that were not drawn in the last `maxIdleFrames` frames.
    void endFrame(int maxIdleFrames = 120);
    size_t textureCount() const { return textures_.size(); }

    // The size class a length of `pixels` is rasterised at.
    static int sizeClass(int pixels);

private:
    const std::string* source(const std::string& sprite);

    struct Entry {
        SDL_Texture* texture;
        uint64_t lastUsed;
    };
    SDL_Renderer* renderer_;
    std::filesystem::path contentDir_;
    std::map<std::string, std::string> files_;  // file bytes by sprite path
    std::map<std::string, glm::vec2> natural_;
    std::set<std::string> broken_;
    std::map<std::tuple<std::string, int, int>, Entry, std::less<>> textures_;  // looked up without copying the path
    uint64_t frame_ = 0;
};

}  // namespace eng
