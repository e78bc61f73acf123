#include "engine/sdl/sprite_cache.h"

#include "engine/core/content_limits.h"
#include "engine/core/log.h"
#include "engine/core/plain_file.h"
#include "engine/core/parallel.h"
#include "engine/sdl/svg_bands.h"
#include "engine/ui/svg_attribute.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <future>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

namespace eng {
namespace {

constexpr int kLargestSide = 4096;
constexpr int kCoarseUpTo = 512;  // sides a picture met for the first time is rounded up to a power of two
// A preloaded picture stands in until the size it is drawn at is ready, so it is rasterised small: its
// longer side at most this many pixels.
constexpr float kPreloadedSide = 128;
// Pictures named ahead whose files a frame's end reads and hands to the background thread.
constexpr size_t kPreloadsStartedPerFrame = 8;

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

SpriteCache::Ahead::Ahead(std::filesystem::path contentDir, std::filesystem::path rasterFolder)
    : contentDir_(std::move(contentDir)), store_(std::make_shared<RasterStore>(std::move(rasterFolder))),
      signal_(std::make_shared<Signal>()) {}

void SpriteCache::Ahead::start(const std::vector<std::pair<std::string, glm::ivec2>>& pictures) {
    std::vector<std::shared_ptr<Urgent>> batch;
    std::set<Key> seen;
    const uint64_t now = SDL_GetPerformanceCounter();
    for (const auto& [sprite, pixels] : pictures) {
        if (!isSvg(sprite) || !isContentRelative(sprite)) continue;
        // As get() asks for a picture met for the first time.
        const glm::ivec2 size = firstSize({sizeClass(std::max(pixels.x, 1)), sizeClass(std::max(pixels.y, 1))});
        if (!seen.emplace(sprite, size.x, size.y).second) continue;
        std::string problem;
        auto bytes = files::readText(contentDir_ / sprite, limits::kPictureBytes, problem);
        if (!bytes) continue;
        const auto natural = declaredSvgSize(*bytes);
        if (!natural) continue;
        auto job = planJob(sprite, std::make_shared<const std::string>(std::move(*bytes)), *natural, size, problem);
        if (!job) continue;
        auto urgent = std::make_shared<Urgent>();
        urgent->job = std::move(*job);
        urgent->started = now;
        batch.push_back(std::move(urgent));
    }
    if (batch.empty()) return;
    {
        std::lock_guard guard(lock_);
        started_.insert(started_.end(), batch.begin(), batch.end());
    }
    launch(std::move(batch), store_, signal_);
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path contentDir, std::filesystem::path rasterFolder,
                         std::filesystem::path oldRasterFolder, std::shared_ptr<Ahead> ahead)
    : renderer_(renderer), contentDir_(std::move(contentDir)),
      store_(ahead ? ahead->store_ : std::make_shared<RasterStore>(std::move(rasterFolder))),
      signal_(ahead ? ahead->signal_ : std::make_shared<Signal>()), ahead_(std::move(ahead)), keeper_(SDL_TLSCleanup),
      background_(SDL_TLSCleanup) {
    if (!oldRasterFolder.empty() && store_->enabled())
        keeper_.post([old = std::move(oldRasterFolder)] { RasterStore::removeOldFolder(old); });
}

SpriteCache::~SpriteCache() {
    // Urgent pictures still on their way are not waited for: their threads drop what they make.
    finishThreads();
    for (Job& job : finished_) SDL_FreeSurface(job.raster);
    for (auto& [key, e] : textures_) SDL_DestroyTexture(e.texture);
}

int SpriteCache::sizeClass(int pixels) {
    if (pixels <= 16) return 16;
    // Within an octave [step, 2 step): halves below 64 pixels, quarters below 512, eighths below 1024 and
    // sixteenths above, so a picture is never rasterised much larger than it is drawn (a full-screen
    // background costs the most: at 1080x1920 it is rasterised at 1088x1920, not 1152x2048).
    for (int step = 16; step < kLargestSide; step *= 2) {
        const int parts = step < 64 ? 2 : step < 512 ? 4 : step < 1024 ? 8 : 16;
        for (int k = 1; k <= parts; ++k)
            if (pixels <= step + step * k / parts) return step + step * k / parts;
    }
    return kLargestSide;
}

glm::ivec2 SpriteCache::firstSize(glm::ivec2 size) {
    auto coarse = [](int side) {
        if (side > kCoarseUpTo) return side;
        int p = 16;
        while (p < side) p *= 2;
        return p;
    };
    return {coarse(size.x), coarse(size.y)};
}

std::shared_ptr<const std::string> SpriteCache::source(const std::string& sprite) {
    if (auto it = files_.find(sprite); it != files_.end()) return it->second;
    if (broken_.count(sprite)) return nullptr;
    if (!isContentRelative(sprite)) {
        log::error("The picture '{}' is not a path inside the content folder; it is not drawn", sprite);
        broken_.insert(sprite);
        return nullptr;
    }
    std::string problem;
    auto bytes = files::readText(contentDir_ / sprite, limits::kPictureBytes, problem);
    if (!bytes) {
        log::error("Cannot read the picture '{}' from the content folder ({}); it is not drawn", sprite, problem);
        broken_.insert(sprite);
        return nullptr;
    }
    return files_[sprite] = std::make_shared<const std::string>(std::move(*bytes));
}

std::optional<glm::vec2> SpriteCache::naturalSize(const std::string& sprite) {
    if (auto it = natural_.find(sprite); it != natural_.end()) return it->second;
    auto data = source(sprite);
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

std::optional<SpriteCache::Job> SpriteCache::planJob(const std::string& sprite, std::shared_ptr<const std::string> bytes,
                                                     glm::vec2 natural, glm::ivec2 size, std::string& problem) {
    Job job{sprite, size, std::move(bytes), isSvg(sprite), true, nullptr, {}};
    // SDL2_image keeps the picture's aspect: rasterise for the side that needs the finer scale.
    job.byWidth = float(size.x) / std::max(natural.x, 1.0f) >= float(size.y) / std::max(natural.y, 1.0f);
    // The other side follows the picture's aspect: a picture of an extreme shape would be rasterised huge.
    const double scale = job.byWidth ? size.x / std::max(double(natural.x), 1.0) : size.y / std::max(double(natural.y), 1.0);
    const double pixels = std::ceil(natural.x * scale) * std::ceil(natural.y * scale);
    if (pixels > double(limits::kPicturePixels)) {
        problem = fmt::format("at {}x{} it would take {:.0f} pixels, more than the {} a picture may take", size.x,
                              size.y, pixels, limits::kPicturePixels);
        return std::nullopt;
    }
    return job;
}

std::optional<SpriteCache::Job> SpriteCache::makeJob(const std::string& sprite, glm::ivec2 size) {
    auto natural = naturalSize(sprite);
    if (!natural) return std::nullopt;
    std::string problem;
    auto job = planJob(sprite, source(sprite), *natural, size, problem);
    if (!job) {
        log::error("The picture '{}' is not drawn: {} (give it a width and height of a reasonable shape)", sprite,
                   problem);
        broken_.insert(sprite);
    }
    return job;
}

// Runs on any thread: reads only the job and the store.
void SpriteCache::rasterise(Job& job, const RasterStore& store) {
    if (job.svg) job.raster = store.load(*job.bytes, job.size);
    if (job.raster) return;
    job.rasterised = true;
    if (job.svg) {
        // A large picture in bands on several cores (a full-screen one in a third of the time).
        static const int bands = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
        job.raster = rasteriseSvgInBands(*job.bytes, job.byWidth ? job.size.x : 0, job.byWidth ? 0 : job.size.y, bands);
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(job.bytes->data(), int(job.bytes->size()));
        job.raster = IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!job.raster) job.error = IMG_GetError();
}

// Hands the raster to the keeper thread, which writes it and frees it.
void SpriteCache::keep(const Job& job, SDL_Surface* raster) {
    if (!job.svg || !job.rasterised || !store_->enabled()) {
        SDL_FreeSurface(raster);
        return;
    }
    std::shared_ptr<SDL_Surface> owned(raster, SDL_FreeSurface);  // freed even when the task is dropped
    keeper_.post([store = store_, bytes = job.bytes, size = job.size, owned] { store->save(*bytes, size, owned.get()); });
}

void SpriteCache::takeIn(Job& job) {
    Key key(job.sprite, job.size.x, job.size.y);
    requested_.erase(key);
    inFlight_.erase(key);
    if (auto it = textures_.find(key); it != textures_.end()) {
        // Needed before its preload arrived, it was rasterised on a frame's end as well.
        it->second.kept = it->second.kept || job.preloaded;
        SDL_FreeSurface(job.raster);
        job.raster = nullptr;
        return;
    }
    SDL_Texture* t = job.raster ? SDL_CreateTextureFromSurface(renderer_, job.raster) : nullptr;
    if (!t && job.error.empty()) job.error = SDL_GetError();
    if (t) keep(job, job.raster);
    else SDL_FreeSurface(job.raster);
    job.raster = nullptr;
    if (!t) {
        log::error("Cannot rasterise the picture '{}': {}; it is not drawn", job.sprite, job.error);
        broken_.insert(job.sprite);
        files_.erase(job.sprite);
        return;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    byKey_.added(textures_.emplace(std::move(key), Entry{t, frame_, job.preloaded}).first);
    idle_.added(frame_);
}

// A preloaded picture the background thread has finished but the frame ends have not taken in yet.
SDL_Texture* SpriteCache::takeInFinished(const Key& key) {
    std::optional<Job> found;
    {
        std::lock_guard guard(finishedLock_);
        const glm::ivec2 size(std::get<1>(key), std::get<2>(key));
        auto it = std::find_if(finished_.begin(), finished_.end(),
                               [&](const Job& job) { return job.is(std::get<0>(key), size); });
        if (it == finished_.end()) return nullptr;
        found = std::move(*it);
        finished_.erase(it);
    }
    takeIn(*found);
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.texture;
}

SDL_Texture* SpriteCache::closestSize(const std::string& sprite, glm::ivec2 size) {
    auto best = textures_.end();
    int bestDistance = 0;
    for (auto it = textures_.lower_bound(std::make_tuple(std::string_view(sprite), 0, 0));
         it != textures_.end() && std::get<0>(it->first) == sprite; ++it) {
        const int distance = std::abs(std::get<1>(it->first) - size.x) + std::abs(std::get<2>(it->first) - size.y);
        if (best == textures_.end() || distance < bestDistance) best = it, bestDistance = distance;
    }
    if (best == textures_.end()) return nullptr;
    best->second.lastUsed = frame_;
    return best->second.texture;
}

SDL_Texture* SpriteCache::get(const std::string& sprite, glm::ivec2 pixels) {
    Found none;
    return get(sprite, pixels, none);
}

SDL_Texture* SpriteCache::get(const std::string& sprite, glm::ivec2 pixels, Found& found) {
    if (ahead_) takeOverAhead();
    const glm::ivec2 size(sizeClass(std::max(pixels.x, 1)), sizeClass(std::max(pixels.y, 1)));
    // Most draws ask for what they were given on the frame before; map entries stay put until erased.
    if (found.entry && found.drops == drops_ && found.size == size && *found.sprite == sprite) {
        found.entry->lastUsed = frame_;
        return found.entry->texture;
    }
    const auto key = std::make_tuple(std::string_view(sprite), size.x, size.y);
    if (auto it = byKey_.find(textures_, key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        found.entry = &it->second;
        found.sprite = &std::get<0>(it->first);
        found.size = size;
        found.drops = drops_;
        return it->second.texture;
    }
    if (broken_.count(sprite)) return nullptr;
    SDL_Texture* shown = closestSize(sprite, size);
    const glm::ivec2 wanted = shown ? size : firstSize(size);
    const Key wantedKey(sprite, wanted.x, wanted.y);
    if (requested_.count(wantedKey)) {
        if (shown) return shown;
        if (auto it = inFlight_.find(wantedKey); it != inFlight_.end()) {
            // Started before the window opened: the first frame to meet it waits for it. One that a frame
            // has waited for already holds no other.
            if (!it->second->waitedOn &&
                std::find(waitedFor_.begin(), waitedFor_.end(), wantedKey) == waitedFor_.end())
                waitedFor_.push_back(wantedKey);
            return nullptr;
        }
        // On the background thread and needed now: take it in if it is done, else rasterise it on this
        // frame's end too (the background's copy is dropped when it arrives).
        if (SDL_Texture* done = takeInFinished(wantedKey)) return done;
        const bool queued =
            std::any_of(missing_.begin(), missing_.end(), [&](const Job& job) { return job.is(sprite, wanted); });
        if (!queued)
            if (auto job = makeJob(sprite, wanted)) missing_.push_back(std::move(*job));
        return nullptr;
    }
    if (shown && !settling_.settled(key, frame_)) return shown;
    auto job = makeJob(sprite, wanted);
    if (!job) return nullptr;
    requested_.insert(wantedKey);
    if (!shown) {
        missing_.push_back(std::move(*job));
        return nullptr;
    }
    post(std::move(*job));
    return shown;
}

void SpriteCache::preload(const std::string& sprite) {
    // Without a background thread (a browser build) it would rasterise every picture named at once, on
    // the caller's frame: there pictures are rasterised as they are met.
    if (!background_.runsInPlace()) named_.push_back(sprite);
}

void SpriteCache::startPreloads() {
    const size_t count = std::min(named_.size(), kPreloadsStartedPerFrame);
    for (size_t i = 0; i < count; ++i) startPreload(named_[i]);
    named_.erase(named_.begin(), named_.begin() + std::ptrdiff_t(count));
}

void SpriteCache::startPreload(const std::string& sprite) {
    if (broken_.count(sprite)) return;
    auto natural = naturalSize(sprite);
    if (!natural) return;
    const glm::vec2 small = *natural * std::min(1.0f, kPreloadedSide / std::max({natural->x, natural->y, 1.0f}));
    const glm::ivec2 size = firstSize({sizeClass(int(std::ceil(small.x))), sizeClass(int(std::ceil(small.y)))});
    Key key(sprite, size.x, size.y);
    if (textures_.count(key) || requested_.count(key)) return;
    auto job = makeJob(sprite, size);
    if (!job) return;
    job->preloaded = true;
    requested_.insert(std::move(key));
    post(std::move(*job));
}

void SpriteCache::post(Job job) {
    background_.post([this, job = std::move(job)]() mutable {
        rasterise(job, *store_);
        std::lock_guard guard(finishedLock_);
        finished_.push_back(std::move(job));
    });
}

void SpriteCache::setWaitLimits(double frameWaitSeconds, double giveUpSeconds) {
    frameWaitSeconds_ = frameWaitSeconds;
    giveUpSeconds_ = giveUpSeconds;
}

void SpriteCache::takeOverAhead() {
    std::vector<std::shared_ptr<Urgent>> started;
    {
        std::lock_guard guard(ahead_->lock_);
        started.swap(ahead_->started_);
    }
    ahead_.reset();
    for (auto& urgent : started) {
        const Job& job = urgent->job;  // the thread writes only its raster, error and flags
        Key key(job.sprite, job.size.x, job.size.y);
        if (textures_.count(key) || requested_.count(key)) continue;
        files_.emplace(job.sprite, job.bytes);
        requested_.insert(key);
        inFlight_.emplace(std::move(key), std::move(urgent));
    }
}

void SpriteCache::startUrgent(std::vector<Job> jobs) {
    std::vector<std::shared_ptr<Urgent>> batch;
    const uint64_t now = SDL_GetPerformanceCounter();
    for (Job& job : jobs) {
        Key key(job.sprite, job.size.x, job.size.y);
        if (std::find(waitedFor_.begin(), waitedFor_.end(), key) == waitedFor_.end()) waitedFor_.push_back(key);
        if (inFlight_.count(key)) continue;
        auto urgent = std::make_shared<Urgent>();
        urgent->job = std::move(job);
        urgent->started = now;
        batch.push_back(urgent);
        inFlight_.emplace(std::move(key), std::move(urgent));
    }
    launch(std::move(batch), store_, signal_);
}

void SpriteCache::launch(std::vector<std::shared_ptr<Urgent>> batch, std::shared_ptr<RasterStore> store,
                         std::shared_ptr<Signal> signal) {
    if (batch.empty()) return;
    // Touches nothing of the cache: a picture given up runs on after the cache is gone.
    auto run = [batch = std::move(batch), store = std::move(store), signal = std::move(signal)] {
        parallelFor(
            batch.size(),
            [&](std::size_t i) {
                rasterise(batch[i]->job, *store);
                std::lock_guard guard(signal->lock);
                batch[i]->done = true;
                signal->changed.notify_all();
            },
            SDL_TLSCleanup);
    };
    try {
        std::thread([run] {
            run();
            SDL_TLSCleanup();
        }).detach();
    } catch (const std::system_error&) {
        run();  // no thread to be had: on this one, as before
    }
}

// Takes in every urgent picture that has arrived; true when there were any.
bool SpriteCache::takeInUrgent() {
    std::vector<Job> arrived;
    {
        std::lock_guard guard(signal_->lock);
        for (auto& [key, urgent] : inFlight_)
            if (urgent->done) {
                arrived.push_back(std::move(urgent->job));
                urgent->job.raster = nullptr;  // the cache's now
            }
    }
    for (Job& job : arrived) takeIn(job);
    return !arrived.empty();
}

void SpriteCache::giveUpSlow() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const auto limit = uint64_t(giveUpSeconds_ * double(SDL_GetPerformanceFrequency()));
    std::lock_guard guard(signal_->lock);
    for (auto it = inFlight_.begin(); it != inFlight_.end();) {
        if (it->second->done || now - it->second->started < limit) {
            ++it;
            continue;
        }
        const Job& job = it->second->job;
        log::error("The picture '{}' took more than {:g} s to rasterise at {}x{}; it is not drawn (give it fewer "
                   "or simpler shapes)",
                   job.sprite, giveUpSeconds_, job.size.x, job.size.y);
        broken_.insert(job.sprite);
        files_.erase(job.sprite);
        requested_.erase(it->first);
        it = inFlight_.erase(it);  // its thread drops the raster when it is done
    }
}

bool SpriteCache::rasteriseMissing() {
    if (ahead_) takeOverAhead();
    if (onTheFrame_ || background_.runsInPlace()) {
        // No thread can be started (a browser): the first frame goes out before any picture, and the pictures
        // arrive on the frames after it in the order they were met, while the budget lasts (one a frame at
        // least), each shown from the next frame on.
        if (frame_ == 0 || missing_.empty()) return false;
        const uint64_t start = SDL_GetPerformanceCounter();
        const auto budget = uint64_t(onTheFrameBudgetSeconds_ * double(SDL_GetPerformanceFrequency()));
        size_t done = 0;
        while (done < missing_.size() && (done == 0 || SDL_GetPerformanceCounter() - start < budget)) {
            rasterise(missing_[done], *store_);
            takeIn(missing_[done]);
            ++done;
        }
        missing_.erase(missing_.begin(), missing_.begin() + std::ptrdiff_t(done));
        return false;
    }
    std::vector<Job> met;
    met.swap(missing_);
    startUrgent(std::move(met));
    if (waitedFor_.empty()) return false;
    // Each picture is made a texture as soon as it arrives, while the others are still being rasterised:
    // making the textures of a scene's first frame costs about as long as the wait for the last of them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(frameWaitSeconds_);
    bool arrived = false;
    for (;;) {
        bool allHere = false;
        {
            std::unique_lock lock(signal_->lock);
            signal_->changed.wait_until(lock, deadline, [&] {
                bool anyDone = false;
                allHere = true;
                for (const Key& key : waitedFor_) {
                    auto it = inFlight_.find(key);
                    if (it == inFlight_.end()) continue;
                    if (it->second->done) anyDone = true;
                    else allHere = false;
                }
                return anyDone || allHere;
            });
        }
        arrived = takeInUrgent() || arrived;
        if (allHere || std::chrono::steady_clock::now() >= deadline) break;
    }
    for (const Key& key : waitedFor_)
        if (auto it = inFlight_.find(key); it != inFlight_.end()) it->second->waitedOn = true;
    waitedFor_.clear();
    arrived = takeInUrgent() || arrived;
    giveUpSlow();
    return arrived;
}

void SpriteCache::dropAll() {
    for (auto& [key, e] : textures_) SDL_DestroyTexture(e.texture);
    ++drops_;
    byKey_.clear();
    idle_.clear();
    textures_.clear();
    files_.clear();  // jobs on their way hold the bytes they read
}

void SpriteCache::finishBackgroundWork() {
    {
        const auto limit = std::chrono::duration<double>(giveUpSeconds_);
        std::unique_lock lock(signal_->lock);
        signal_->changed.wait_for(lock, limit, [this] {
            return std::all_of(inFlight_.begin(), inFlight_.end(), [](const auto& f) { return f.second->done; });
        });
    }
    takeInUrgent();
    giveUpSlow();
    finishThreads();
}

void SpriteCache::finishThreads() {
    std::promise<void> done;
    background_.post([&done] { done.set_value(); });
    done.get_future().wait();
    std::promise<void> kept;
    keeper_.post([&kept] { kept.set_value(); });
    kept.get_future().wait();
}

void SpriteCache::endFrame(int maxIdleFrames) {
    std::vector<Job> finished;
    {
        std::lock_guard guard(finishedLock_);
        finished.swap(finished_);
    }
    // While the budget lasts, the pictures a draw shows at a stand-in size first, then preloaded ones; the
    // rest wait for later frames (a draw that cannot do without one takes it in itself: takeInFinished).
    std::stable_partition(finished.begin(), finished.end(), [](const Job& job) { return !job.preloaded; });
    const uint64_t start = SDL_GetPerformanceCounter();
    const auto uploadBudget = uint64_t(uploadBudgetSeconds_ * double(SDL_GetPerformanceFrequency()));
    const uint64_t preloadBudget = uploadBudget / 2;
    bool tookOne = false;
    std::vector<Job> later;
    for (Job& job : finished) {
        if (tookOne && SDL_GetPerformanceCounter() - start >= (job.preloaded ? preloadBudget : uploadBudget)) {
            later.push_back(std::move(job));
            continue;
        }
        tookOne = true;
        takeIn(job);
    }
    if (!later.empty()) {
        std::lock_guard guard(finishedLock_);
        finished_.insert(finished_.begin(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
    }
    takeInUrgent();
    giveUpSlow();
    settling_.endFrame(frame_);
    ++frame_;
    // Once the window's first frame is out: that is the frame a player waits for (a later scene's names
    // start at its first frame's end, and are mostly kept already).
    if (frame_ > 1) startPreloads();
    if (!idle_.needed(frame_, maxIdleFrames)) return;
    idle_.begin(maxIdleFrames);
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.kept && frame_ - it->second.lastUsed > uint64_t(maxIdleFrames)) {
            SDL_DestroyTexture(it->second.texture);
            byKey_.erasing(it);
            it = textures_.erase(it);
            ++drops_;
        } else {
            if (!it->second.kept) idle_.kept(idle_.dueAfterUse(it->second.lastUsed));
            ++it;
        }
    }
}

}  // namespace eng
