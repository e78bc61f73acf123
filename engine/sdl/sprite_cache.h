#pragma once
#include "engine/core/task_thread.h"
#include "engine/services/picture_preload.h"
#include "engine/sdl/idle_sweep.h"
#include "engine/sdl/map_index.h"
#include "engine/sdl/raster_store.h"
#include "engine/sdl/settled_sizes.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace eng {

// Pictures from content, rasterised by SDL2_image at the size they are drawn. Sizes are rounded up to a
// size class (fractions of powers of two) so a scaling card reuses a few textures; textures not drawn
// for a while are dropped. Rasterising never holds up a frame for long: a picture shown at a new size is
// drawn from a size it already has, and once it keeps that size (SettledSizes) the new one is rasterised
// on a background thread and made a texture within a time budget a frame (the size at hand stands in
// meanwhile); a picture met for the first time is rasterised at the frame's end, all such pictures together
// on every core (at firstSize) on a thread of their own: the frame waits for them a short while, so a scene
// shows whole on its first frame, and goes out with nothing in their place when they take longer (they are
// taken in as they arrive). A picture that takes too long is given up. A preloaded picture is rasterised
// on the background thread before it is first met. Rasters can be kept on disk between launches (RasterStore):
// a raster is made a texture first and written to disk afterwards, on a thread of its own.
class SpriteCache : public PicturePreload {
    struct Urgent;
    struct Signal;
    struct Entry;

public:
    // What a drawer keeps of the texture it was last given, so that asking again for the same picture at
    // the same size class finds it without a look-up: it serves only while no texture has been dropped
    // since. Kept by one cache's drawer, for that cache.
    class Found {
        friend class SpriteCache;
        Entry* entry = nullptr;
        const std::string* sprite = nullptr;  // the entry's own path
        glm::ivec2 size{0};
        uint64_t drops = 0;
    };
    // Pictures a scene's first frame will ask for, started before the cache exists (while the window
    // opens), each rasterised (or read back from the kept rasters) at the size class the frame will want,
    // on a thread of their own. The cache made with it takes them over and its first frame waits for them as
    // for pictures it met itself; one the frame does not ask for costs only the time of its thread.
    class Ahead {
    public:
        Ahead(std::filesystem::path contentDir, std::filesystem::path rasterFolder);
        // Starts each picture (a content-relative SVG of a declared size) for about the pixels given. Any
        // thread, before the cache's first frame; what cannot be read is left to the cache to report.
        void start(const std::vector<std::pair<std::string, glm::ivec2>>& pictures);

    private:
        friend class SpriteCache;
        std::filesystem::path contentDir_;
        std::shared_ptr<RasterStore> store_;
        std::shared_ptr<Signal> signal_;
        std::mutex lock_;
        std::vector<std::shared_ptr<Urgent>> started_;  // not taken over yet, guarded by lock_
    };

    // An empty `rasterFolder` keeps no rasters between launches. An `oldRasterFolder`, where an earlier
    // version kept them, is removed in the background. An `ahead` was made with the same folders.
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path contentDir, std::filesystem::path rasterFolder = {},
                std::filesystem::path oldRasterFolder = {}, std::shared_ptr<Ahead> ahead = nullptr);
    ~SpriteCache() override;
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The picture at a content-relative path for about `pixels`: rasterised at that size class, or at
    // another while the picture is still changing size or that one is on its way. Null when it cannot be read (logged once per picture), or when
    // no size of it is ready yet: then it is rasterised by the next rasteriseMissing().
    SDL_Texture* get(const std::string& sprite, glm::ivec2 pixels);
    // The same, starting from what the drawer's last get() found, and keeping what this one finds there.
    SDL_Texture* get(const std::string& sprite, glm::ivec2 pixels, Found& found);
    // Rasterises the picture small (its longer side at most 128 pixels) on the background thread and keeps
    // it while the cache lives: it stands in, scaled, for whatever size the picture is first drawn at,
    // until that size is ready. Preloading begins once the first frame is out, a few pictures a frame,
    // and finished ones are taken in within a small time budget a frame. Nothing is preloaded where no
    // background thread can run.
    void preload(const std::string& sprite) override;
    // The picture's own size (its SVG width and height), or none when it cannot be read.
    std::optional<glm::vec2> naturalSize(const std::string& sprite);

    // Rasterises, on every core and off the calling thread, the pictures get() had nothing to show for since
    // the last call, and waits for them (and for those started ahead and still on their way) at most the
    // frame's wait; true when any arrived, and the frame that asked for them is worth drawing again. Where
    // no thread can be started, the first frame goes out without them, and they are rasterised on the
    // frames after it, a few a frame.
    bool rasteriseMissing();
    // How long a frame's end waits for the pictures it met for the first time before it goes out without
    // them, and how long a picture may take before it is given up: it is then not drawn for the rest of the
    // run, with one log line (SDL2_image cannot stop a rasteriser: its thread runs on and its result is
    // dropped). A scripted rendering waits as long as a picture may take, so that it draws the same frames
    // on every run.
    void setWaitLimits(double frameWaitSeconds, double giveUpSeconds);
    // Rasterises the pictures met on the frames' ends, as where no thread can be started, spending at most
    // `budgetSeconds` a frame (one picture at least). Tests set it; a browser build always works so.
    void rasteriseOnTheFrame(double budgetSeconds) {
        onTheFrame_ = true;
        onTheFrameBudgetSeconds_ = budgetSeconds;
    }
    static constexpr double kFrameWaitSeconds = 0.25;
    static constexpr double kGiveUpSeconds = 5.0;
    // Takes in the pictures finished on the background thread and drops textures that were not drawn in
    // the last `maxIdleFrames` frames.
    void endFrame(int maxIdleFrames = 120);
    // How long a frame's end may spend making textures of the pictures the background thread finished (one
    // at least); preloaded ones get half of it. Tests set 0: one picture a frame.
    void setUploadBudget(double seconds) { uploadBudgetSeconds_ = seconds; }
    // Waits until the background thread has finished every picture asked of it, and every raster made
    // so far is kept on disk (tests and measuring).
    void finishBackgroundWork();
    size_t textureCount() const { return textures_.size(); }
    // Drops every texture and every file read (the system is short of memory), preloaded ones too: all of
    // them are made again from content, or from the kept rasters, as they are next drawn.
    void dropAll();

    // The size class a length of `pixels` is rasterised at.
    static int sizeClass(int pixels);
    // The size a picture met for the first time at a size class is rasterised at: a power of two for
    // small sides, so that whatever size an animation first shows it at, the next launch finds it kept.
    // Its own size class follows from the background thread.
    static glm::ivec2 firstSize(glm::ivec2 size);

private:
    // One picture to rasterise at one size class, away from the frame: it carries what it reads.
    struct Job {
        std::string sprite;
        glm::ivec2 size;
        std::shared_ptr<const std::string> bytes;
        bool svg = false;
        bool byWidth = true;
        SDL_Surface* raster = nullptr;  // the result; null when it failed, with `error`
        std::string error;
        bool rasterised = false;  // rather than read back from the disk: worth keeping
        bool preloaded = false;  // named ahead rather than met in a draw
        bool is(std::string_view picture, glm::ivec2 at) const { return sprite == picture && size == at; }
    };
    using Key = std::tuple<std::string, int, int>;

    // A picture needed on the frame that met it, on a thread started at that frame's end. Shared with the
    // thread, which may outlive the cache: a rasteriser cannot be stopped.
    struct Urgent {
        Job job;
        uint64_t started = 0;  // SDL_GetPerformanceCounter()
        bool waitedOn = false;  // by a frame's end: later frames draw without it until it arrives
        bool done = false;      // guarded by Signal::lock
        ~Urgent() { SDL_FreeSurface(job.raster); }
    };
    struct Signal {
        std::mutex lock;
        std::condition_variable changed;
    };

    std::shared_ptr<const std::string> source(const std::string& sprite);
    std::optional<Job> makeJob(const std::string& sprite, glm::ivec2 size);
    // The job for a picture of `natural` size at a size class; none, with `problem`, beyond the pixel limit.
    static std::optional<Job> planJob(const std::string& sprite, std::shared_ptr<const std::string> bytes,
                                      glm::vec2 natural, glm::ivec2 size, std::string& problem);
    static void launch(std::vector<std::shared_ptr<Urgent>> batch, std::shared_ptr<RasterStore> store,
                       std::shared_ptr<Signal> signal);
    void takeOverAhead();
    static void rasterise(Job& job, const RasterStore& store);
    void startUrgent(std::vector<Job> jobs);
    bool takeInUrgent();
    void giveUpSlow();
    void finishThreads();  // the background and keeper threads' tasks posted so far
    SDL_Texture* closestSize(const std::string& sprite, glm::ivec2 size);
    void startPreloads();
    void startPreload(const std::string& sprite);
    void post(Job job);
    void takeIn(Job& job);
    void keep(const Job& job, SDL_Surface* raster);
    SDL_Texture* takeInFinished(const Key& key);

    struct Entry {
        SDL_Texture* texture;
        uint64_t lastUsed;
        bool kept = false;  // preloaded: never dropped for being idle
    };
    SDL_Renderer* renderer_;
    std::filesystem::path contentDir_;
    std::shared_ptr<RasterStore> store_;  // shared with the threads of urgent pictures
    std::map<std::string, std::shared_ptr<const std::string>> files_;  // file bytes by sprite path
    std::map<std::string, glm::vec2> natural_;
    std::set<std::string> broken_;
    using Textures = std::map<Key, Entry, std::less<>>;
    Textures textures_;    // by path, then size: closestSize() walks a picture's sizes
    MapIndex<Textures> byKey_;  // what a draw looks up
    IdleSweep idle_;
    uint64_t drops_ = 0;  // textures dropped so far: a Found from before a drop may name a freed entry
    std::set<Key, std::less<>> requested_;         // missing or on the background thread
    SettledSizes<Key> settling_;
    std::vector<Job> missing_;
    std::map<Key, std::shared_ptr<Urgent>, std::less<>> inFlight_;  // urgent pictures on their way
    std::vector<Key> waitedFor_;                     // in flight and met by this frame
    std::shared_ptr<Signal> signal_;
    std::shared_ptr<Ahead> ahead_;  // until its pictures are taken over
    double frameWaitSeconds_ = kFrameWaitSeconds;
    double giveUpSeconds_ = kGiveUpSeconds;
    // Where pictures are rasterised on the frame (no threads): at most this long a frame, one at least.
    bool onTheFrame_ = false;
    double onTheFrameBudgetSeconds_ = 0.008;
    std::vector<std::string> named_;  // preloads not started yet
    std::mutex finishedLock_;
    std::vector<Job> finished_;  // from the background thread, guarded by finishedLock_
    uint64_t frame_ = 0;
    // Making a texture costs up to a millisecond, a full-screen one several, and a scene preloads dozens.
    double uploadBudgetSeconds_ = 0.001;
    TaskThread keeper_;  // writes rasters to the store once their textures are made
    // Last: stopped before the members its tasks use. Like the frame-end helpers, it frees SDL's
    // per-thread state (SDL_TLSCleanup) as it ends.
    TaskThread background_;
};

}  // namespace eng
