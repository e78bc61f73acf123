#include "engine/sdl/raster_store.h"

#include "engine/core/content_limits.h"
#include "engine/core/log.h"
#include "engine/core/plain_file.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

namespace eng {
namespace {

// FNV-1a: a stable name for the picture's bytes, the same on every launch and build.
std::uint64_t fingerprint(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// Rasters of another SDL2_image may differ: its version is part of every name.
std::uint64_t rendererSalt() {
    const SDL_version* v = IMG_Linked_Version();
    const char version[] = {char(v->major), char(v->minor), char(v->patch)};
    return fingerprint(std::string_view(version, sizeof version));
}

}  // namespace

RasterStore::RasterStore(std::filesystem::path folder, std::uintmax_t budgetBytes) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        log::warning("Cannot keep rasterised pictures in {} ({}); every launch rasterises them again",
                     folder_.string(), ec.message());
        folder_.clear();
        return;
    }
    trim(budgetBytes);
}

std::filesystem::path RasterStore::file(std::string_view picture, glm::ivec2 size) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.bmp",
                  static_cast<unsigned long long>(fingerprint(picture, rendererSalt())), size.x, size.y);
    return folder_ / name;
}

SDL_Surface* RasterStore::load(std::string_view picture, glm::ivec2 size) const {
    if (!enabled()) return nullptr;
    const std::filesystem::path path = file(picture, size);
    std::error_code ec;
    // Read through the plain-file helper: a FIFO or folder under a kept picture's name is never waited on.
    const std::uintmax_t maxBytes = std::uintmax_t(limits::kPicturePixels) * 4 + 4096;
    files::ReadResult read = files::readRegular(path, maxBytes);
    if (read.status == files::ReadResult::Status::Missing) return nullptr;
    if (!read.ok()) {
        log::warning("The kept picture {} is not used ({}); it is removed", path.string(), read.problem);
        std::filesystem::remove_all(path, ec);
        return nullptr;
    }
    SDL_Surface* raster = SDL_LoadBMP_RW(SDL_RWFromConstMem(read.text.data(), int(read.text.size())), 1);
    // A raster has alpha and fills its size on one side (the other keeps the picture's aspect).
    const bool fits = raster && raster->format->Amask != 0 && (raster->w == size.x || raster->h == size.y);
    if (!fits) {
        SDL_FreeSurface(raster);
        std::filesystem::remove(path, ec);
        return nullptr;
    }
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);  // recently used
    return raster;
}

void RasterStore::save(std::string_view picture, glm::ivec2 size, SDL_Surface* raster) const {
    if (!enabled() || !raster) return;
    const std::filesystem::path path = file(picture, size);
    // Made in memory, then written aside and renamed through the plain-file helper: a launch cut short never
    // leaves half a file under the real name, and nothing is written through a symlink or into a FIFO.
    std::string bytes(std::size_t(raster->w) * raster->h * 4 + 1024, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    if (!out) return;
    const bool made = SDL_SaveBMP_RW(raster, out, 0) == 0;
    bytes.resize(std::size_t(SDL_RWtell(out)));
    SDL_RWclose(out);
    if (made) files::replaceWith(path, bytes, false);  // a cache: not worth a flush to the disk
}

void RasterStore::trim(std::uintmax_t budgetBytes) const {
    struct Kept {
        std::filesystem::path path;
        std::filesystem::file_time_type used;
        std::uintmax_t bytes;
    };
    std::vector<Kept> kept;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        Kept k{entry.path(), entry.last_write_time(ec), entry.file_size(ec)};
        if (ec) continue;
        total += k.bytes;
        kept.push_back(std::move(k));
    }
    if (total <= budgetBytes) return;
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
    for (const Kept& k : kept) {
        if (total <= budgetBytes) break;
        if (std::filesystem::remove(k.path, ec)) total -= k.bytes;
    }
}

}  // namespace eng
