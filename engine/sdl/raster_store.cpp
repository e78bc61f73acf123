#include "engine/sdl/raster_store.h"

#include "engine/core/content_limits.h"
#include "engine/core/log.h"
#include "engine/core/plain_file.h"

#include <SDL2/SDL_image.h>

#ifndef __EMSCRIPTEN__  // a browser keeps no rasters (see SdlPlatform)
#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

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

constexpr std::string_view kExtension = ".qoi";

// The raster as QOI bytes; empty when it cannot be encoded.
std::string encodeQoi([[maybe_unused]] SDL_Surface* raster) {
#ifdef __EMSCRIPTEN__
    return {};
#else
    SDL_Surface* rgba = raster->format->format == SDL_PIXELFORMAT_RGBA32
                            ? raster
                            : SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    std::string packed;  // rows without padding, as QOI reads them
    const int rowBytes = rgba->w * 4;
    const char* pixels = static_cast<const char*>(rgba->pixels);
    if (rgba->pitch != rowBytes)
        for (int y = 0; y < rgba->h; ++y) packed.append(pixels + std::ptrdiff_t(y) * rgba->pitch, size_t(rowBytes));
    const qoi_desc desc{unsigned(rgba->w), unsigned(rgba->h), 4, QOI_SRGB};
    int length = 0;
    void* encoded = qoi_encode(packed.empty() ? rgba->pixels : packed.data(), &desc, &length);
    if (rgba != raster) SDL_FreeSurface(rgba);
    if (!encoded) return {};
    std::string bytes(static_cast<const char*>(encoded), size_t(length));
    std::free(encoded);
    return bytes;
#endif
}

}  // namespace

RasterStore::RasterStore(std::filesystem::path folder, std::uintmax_t budgetBytes)
    : folder_(std::move(folder)), budget_(budgetBytes) {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !std::filesystem::is_directory(std::filesystem::symlink_status(folder_, ec))) {
        log::warning("Cannot keep rasterised pictures in {} ({}); every launch rasterises them again",
                     folder_.string(), ec ? ec.message() : "it is not a folder");
        folder_.clear();
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec) || !file.ends_with(kExtension)) continue;
        Kept k{entry.file_size(ec), entry.last_write_time(ec)};
        if (ec) continue;
        keptBytes_ += k.bytes;
        kept_[file] = k;
    }
    std::lock_guard guard(lock_);
    makeRoom(0);
}

std::string RasterStore::name(std::string_view picture, glm::ivec2 size) const {
    char text[64];
    std::snprintf(text, sizeof text, "%016llx-%dx%d%s",
                  static_cast<unsigned long long>(fingerprint(picture, rendererSalt())), size.x, size.y,
                  kExtension.data());
    return text;
}

void RasterStore::forget(const std::string& file) const {
    std::error_code ec;
    std::filesystem::remove_all(folder_ / file, ec);  // a folder in its place too
    std::lock_guard guard(lock_);
    if (auto it = kept_.find(file); it != kept_.end()) {
        keptBytes_ -= it->second.bytes;
        kept_.erase(it);
    }
}

SDL_Surface* RasterStore::load(std::string_view picture, glm::ivec2 size) const {
    if (!enabled()) return nullptr;
    const std::string file = name(picture, size);
    {
        std::lock_guard guard(lock_);
        if (!kept_.count(file)) return nullptr;
    }
    // Read through the plain-file helper: a FIFO or folder under a kept picture's name is never waited on.
    const std::uintmax_t maxBytes = std::uintmax_t(limits::kPicturePixels) * 4 + 4096;
    const files::ReadResult read = files::readRegular(folder_ / file, maxBytes);
    if (!read.ok() && read.status != files::ReadResult::Status::Missing)
        log::warning("The kept picture {} is not used ({}); it is removed", (folder_ / file).string(), read.problem);
    SDL_Surface* raster = nullptr;
    // An empty file gives no source at all. The loader leaves its source open.
    if (SDL_RWops* rw = read.ok() ? SDL_RWFromConstMem(read.text.data(), int(read.text.size())) : nullptr) {
        raster = IMG_LoadQOI_RW(rw);
        SDL_RWclose(rw);
    }
    // A raster has alpha and fills its size on one side (the other keeps the picture's aspect).
    const bool fits = raster && raster->format->Amask != 0 && (raster->w == size.x || raster->h == size.y);
    if (!fits) {
        SDL_FreeSurface(raster);
        forget(file);
        return nullptr;
    }
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code ec;
    std::filesystem::last_write_time(folder_ / file, now, ec);  // recently used, for the next launch too
    std::lock_guard guard(lock_);
    if (auto it = kept_.find(file); it != kept_.end()) it->second.used = now;
    return raster;
}

void RasterStore::save(std::string_view picture, glm::ivec2 size, SDL_Surface* raster) const {
    if (!enabled() || !raster) return;
    const std::string file = name(picture, size);
    const std::string bytes = encodeQoi(raster);
    if (bytes.empty() || bytes.size() > budget_) return;
    {
        std::lock_guard guard(lock_);
        if (auto it = kept_.find(file); it != kept_.end()) {
            keptBytes_ -= it->second.bytes;
            kept_.erase(it);
        }
        makeRoom(bytes.size());
        // Counted before it is written, so that writes on other threads make room for it too.
        kept_[file] = Kept{bytes.size(), std::filesystem::file_time_type::clock::now()};
        keptBytes_ += bytes.size();
    }
    // Written aside and renamed, never through a symlink: a launch cut short leaves no half file.
    // A cache: not worth a flush to the disk.
    if (const std::string why = files::replaceWith(folder_ / file, bytes, false); !why.empty()) forget(file);
}

void RasterStore::makeRoom(std::uintmax_t bytes) const {
    while (keptBytes_ + bytes > budget_ && !kept_.empty()) {
        auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                       [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        std::error_code ec;
        std::filesystem::remove(folder_ / oldest->first, ec);
        keptBytes_ -= oldest->second.bytes;
        kept_.erase(oldest);
    }
}

std::uintmax_t RasterStore::keptBytes() const {
    std::lock_guard guard(lock_);
    return keptBytes_;
}

void RasterStore::removeOldFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(folder, ec);
    if (ec || !std::filesystem::exists(status)) return;
    // remove_all removes a symlink itself and does not follow the links it meets inside.
    const auto removed = std::filesystem::remove_all(folder, ec);
    if (ec)
        log::warning("Cannot remove the old picture folder {} ({}); it can be deleted by hand", folder.string(),
                     ec.message());
    else
        log::info("Removed the old picture folder {} ({} files); pictures are kept in the cache folder now",
                  folder.string(), removed);
}

}  // namespace eng
