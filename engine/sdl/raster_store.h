#pragma once
#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace eng {

// Rasterised pictures kept on disk between launches. A vector picture is slow to rasterise at screen size
// (a full-screen background takes a third of a second) and quick to read back, so a launch after the
// first reads what an earlier one drew. A file is named for the picture's bytes and the size it was
// drawn for: changed content never reads a stale raster. The least recently used files go when the folder
// outgrows its budget. Loading and saving may run on any thread; each call touches only its own file.
class RasterStore {
public:
    // An empty folder keeps nothing. Trims the folder to its budget.
    explicit RasterStore(std::filesystem::path folder, std::uintmax_t budgetBytes = kDefaultBudget);

    static constexpr std::uintmax_t kDefaultBudget = std::uintmax_t(64) << 20;

    bool enabled() const { return !folder_.empty(); }
    // The raster kept for this picture at this size, or null. An unreadable or mismatched file is removed.
    SDL_Surface* load(std::string_view picture, glm::ivec2 size) const;
    // Keeps a raster of this picture at this size; a failure only means the next launch rasterises again.
    void save(std::string_view picture, glm::ivec2 size, SDL_Surface* raster) const;

private:
    std::filesystem::path file(std::string_view picture, glm::ivec2 size) const;
    void trim(std::uintmax_t budgetBytes) const;

    std::filesystem::path folder_;
};

}  // namespace eng
