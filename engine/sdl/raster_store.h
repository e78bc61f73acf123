#pragma once
#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace eng {

// Rasterised pictures kept on disk between launches, in the per-user cache folder. A vector picture is
// slow to rasterise at screen size (a full-screen background takes a tenth of a second and more) and
// quick to read back, so a launch after the first reads what an earlier one drew. A file is named for the
// picture's bytes and the size it was drawn for: changed content never reads a stale raster. Files are
// QOI images: a full-screen background of flat colours takes about 200 KB and reads back in 2-3 ms (as
// PNG, 150 KB and 40 ms). The folder never holds more than its budget: every write first makes room by
// dropping the least recently used files. Only plain files are read, and no write goes through a symlink.
// Losing the folder costs time, never correctness. Loading and saving may run on any thread.
class RasterStore {
public:
    // An empty folder keeps nothing. Trims the folder to its budget.
    explicit RasterStore(std::filesystem::path folder, std::uintmax_t budgetBytes = kDefaultBudget);

    static constexpr std::uintmax_t kDefaultBudget = std::uintmax_t(24) << 20;

    bool enabled() const { return !folder_.empty(); }
    // The raster kept for this picture at this size, or null. An unreadable or mismatched file is removed.
    SDL_Surface* load(std::string_view picture, glm::ivec2 size) const;
    // Keeps a raster of this picture at this size; a failure only means the next launch rasterises again.
    void save(std::string_view picture, glm::ivec2 size, SDL_Surface* raster) const;
    // What the kept files take, in bytes.
    std::uintmax_t keptBytes() const;

    // Removes the folder an earlier version of the game kept its rasters in (uncompressed, in the data
    // folder). A symlink there is removed, never followed.
    static void removeOldFolder(const std::filesystem::path& folder);

private:
    struct Kept {
        std::uintmax_t bytes = 0;
        std::filesystem::file_time_type used;
    };
    std::string name(std::string_view picture, glm::ivec2 size) const;
    void forget(const std::string& file) const;
    void makeRoom(std::uintmax_t bytes) const;  // lock_ held

    std::filesystem::path folder_;
    std::uintmax_t budget_;
    mutable std::mutex lock_;
    mutable std::map<std::string, Kept> kept_;  // by file name, guarded by lock_
    mutable std::uintmax_t keptBytes_ = 0;
};

}  // namespace eng
