// Three Bars: the game's executable — the normal window, and the scripted headless and rendered modes.
#include "app/content_dir.h"
#include "app/data_dir.h"
#include "app/driver.h"
#include "app/game_automation.h"
#include "app/play_modes.h"
#include "app/quit_signals.h"
#include "engine/core/crash_report.h"
#include "engine/core/log.h"
#include "engine/core/task_thread.h"
#include "engine/sdl/data_folder.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/services/analytics.h"
#include "engine/services/screen.h"
#include "game/match/stored_match.h"
#include "game/build_stamp.h"
#include "game/scenes/pictures_at_start.h"
#include "game/scenes/scenes.h"
#include "game/shell/stored_keys.h"

#include <CLI/CLI.hpp>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdlib>
#include <exception>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fstream>
#include <future>
#include <optional>
#include <iostream>
#include <random>

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The folder the executable lies in (SDL asks the system, not the working directory); empty if unknown.
std::filesystem::path executableFolder() {
    char* base = SDL_GetBasePath();
    std::filesystem::path folder = base ? std::filesystem::path(base) : std::filesystem::path();
    SDL_free(base);
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Rasters and their pixels come and go by the megabyte. By default glibc raises its mmap threshold
    // after the first large block is freed and then keeps freed memory in its heaps (ten rendered matches
    // peaked at 121 MiB, 102 MiB with these): large blocks are mapped and unmapped on their own, and free
    // memory at the top of a heap is given back once it passes 8 MB. Not sooner: a software GL driver
    // takes some 5 MB in 64 KB blocks for each frame at 1080x1920 and frees them at its end; given back at a
    // megabyte, a frame that found them at the heap's top returned them, and the next one faulted every
    // page in again (about 1.5 ms of the kernel's time on the frame).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
    // Pictures are rasterised on up to eight threads at once, and glibc gives each thread a heap of its own
    // (up to eight per core), each keeping its freed memory: two heaps are shared by all.
    mallopt(M_ARENA_MAX, 2);
#endif
    app::watchQuitSignals();
    app::Options o;
    CLI::App cli{"Three Bars: a card duel over three bars"};
    cli.set_version_flag("--version", std::string(game::kGameName) + " " + std::string(game::gameVersion()) +
                                          " (build " + std::string(game::buildStamp()) + ")");
    cli.add_flag("--headless", o.headless, "Run without a window, with fixed frame durations");
    cli.add_flag("--render", o.render, "Draw offscreen with the SDL2 backend (for screenshots)");
    cli.add_option("--dt", o.dt, "Frame duration in seconds of scripted runs")->check(CLI::Range(0.001, 1.0));
    cli.add_option("--seed", o.seed, "Seed of the game's random source");
    cli.add_option("--data-dir", o.dataDir, "Folder for settings, log and analytics");
    cli.add_option("--content-dir", o.contentDir, "Folder of the game's content");
    cli.add_option("--scene", o.scene, "Scene to start in: 0 menu, 1 Prisoner match, 2 Warden match")
        ->check(CLI::Range(0, 2));
    cli.add_option("--script", o.script, "Automation script to run ('-' for standard input)");
    cli.add_option("--autoplay", o.autoplay, "Play N whole matches with a scripted player")->check(CLI::NonNegativeNumber);
    cli.add_option("--trace", o.trace, "Write the state line after every frame of the script or autoplay to FILE");
    cli.add_option("--safe-insets", o.safeInsets, "Simulated notch: top,bottom,left,right in pixels");
    cli.add_option("--size", o.size, "Screen size WxH in pixels of --headless and --render (default 1080x1920)")
        ->check([](const std::string& text) {
            return eng::parseScreenSize(text) ? std::string() : "write the size as WxH in pixels, e.g. 1080x2400";
        });
    cli.add_flag("--exit-after-first-frame", o.exitAfterFirstFrame, "Quit once the first frame is presented");
    cli.add_option("--frames", o.frames, "Run N frames, then print the per-frame CPU time summary")
        ->check(CLI::PositiveNumber);
    cli.add_option("--window-size", o.windowSize, "Window width and height in points (e.g. 1080 1920)")
        ->expected(2)
        ->check(CLI::Range(64, 8192));
    CLI11_PARSE(cli, argc, argv);

    std::string error;
    auto dataFolder = app::resolveDataDir(o.dataDir, error);
    if (!dataFolder) {
        std::cerr << "Three Bars cannot start: " << error << std::endl;
        return 2;
    }
    const std::filesystem::path dataDir = dataFolder->path;
    eng::log::openFile(dataDir / "threebars.log");
    // A crash or a stall leaves a report here; the next launch logs it once, keeps it and offers it in the
    // menu's About panel (nothing leaves the device unless the player sends it).
    const auto crashReport = dataDir / "crash-report.txt";
    std::optional<eng::crash::Previous> lastReport;
    if (auto previous = eng::crash::takePrevious(crashReport)) {
        eng::log::warning("The last run of the game crashed; its report is kept as {}:\n{}", previous->keptAs.string(),
                          previous->text);
        lastReport = std::move(previous);
    }
    if (auto previous = eng::crash::takePrevious(dataDir / app::kStallReportFile)) {
        eng::log::warning("The last run of the game stalled; its report is kept as {}:\n{}", previous->keptAs.string(),
                          previous->text);
        if (!lastReport) lastReport = std::move(previous);
    }
    eng::crash::install(crashReport, std::string(game::buildStamp()));
    if (!dataFolder->carriedOver.empty()) eng::log::info("{}", dataFolder->carriedOver);
    if (!dataFolder->problem.empty()) eng::log::warning("{}", dataFolder->problem);
    auto contentDir = app::findContentDir(
        {o.contentDir, env("THREEBARS_CONTENT_DIR"), executableFolder(),
         {THREEBARS_INSTALLED_CONTENT, THREEBARS_BUILD_TREE_CONTENT}},
        error);
    if (!contentDir) {
        std::cerr << "Three Bars cannot start: " << error << std::endl;
        return 2;
    }
    o.contentDir = contentDir->string();
    if (o.safeInsets.empty()) o.safeInsets = env("THREEBARS_SAFE_INSETS");
    if (!o.seed) o.seed = std::random_device{}();

    // A headless run hears nothing: its sounds need only their lengths. A window synthesises them once its
    // first frame is shown: they would slow its start, and nothing sounds before a player has seen a frame.
    const bool headless = o.headless || (!o.render && (!o.script.empty() || o.autoplay > 0));
    const auto soundLoading = headless  ? eng::SoundBankLoading::LengthsOnly
                              : o.render ? eng::SoundBankLoading::InBackground
                                         : eng::SoundBankLoading::Later;
    auto settings = std::make_unique<eng::FileSettings>(dataDir / "settings.json", nullptr, game::storedKeyRanges());
    // On a full disk the log and the analytics give way, so that progress keeps being saved.
    settings->setMakeRoom([analytics = dataDir / "analytics.jsonl"] {
        const bool log = eng::log::makeRoom();
        return eng::FileAnalytics::makeRoom(analytics) || log;
    });
    eng::Runtime runtime(std::move(settings), *o.seed);
#ifdef __GLIBC__
    // A scene's objects, textures' pixels and rasters are freed together when it goes; the heaps keep what
    // lies below their tops. Given back at each change of scene, ten rendered matches peaked at 92.8 MiB
    // instead of 99.9 MiB. A headless run holds no pictures and changes scene hundreds of times a second.
    if (!o.headless) runtime.onSceneGone([] { malloc_trim(0); });
#endif
    if (lastReport)
        runtime.provide<eng::crash::LastReport>(
            std::make_shared<eng::crash::LastReport>(eng::crash::LastReport{lastReport->text, lastReport->keptAs}));
    runtime.provide<game::StoredMatchFile>(std::make_shared<game::StoredMatchFile>(dataDir / game::kStoredMatchFileName));
    o.dataDirPath = dataDir;
    o.cacheDirPath = eng::cacheFolder(dataDir, !o.dataDir.empty() || !env("THREEBARS_DATA_DIR").empty());

    // The content loads on a thread of its own while a window opens, the longest step of a launch; as soon
    // as it is read, the first scene's pictures start rasterising for the screen the window will show.
    eng::SdlOptions window;
    if (!headless && !o.render) {
        window = app::windowOptions(o);
        window.picturesAhead = std::make_shared<eng::SpriteCache::Ahead>(o.contentDir, eng::keptPicturesFolder(window));
    }
    std::promise<game::GameContentResult> loading;
    std::future<game::GameContentResult> loaded = loading.get_future();
    eng::TaskThread loader;
    loader.post([&, ahead = window.picturesAhead, screen = eng::expectedScreenPixels(window)] {
        try {
            game::GameContentResult content = game::loadGameContent(o.contentDir, soundLoading);
            if (ahead && content.content) ahead->start(game::picturesAtStart(*content.content, o.scene, screen));
            loading.set_value(std::move(content));
        } catch (...) {
            loading.set_exception(std::current_exception());  // thrown again where it is waited for
        }
    });
    eng::PendingSoundBank sounds;  // shares the rendering with the scenes' copy
    const app::ScenesReady scenesReady = [&] {
        game::GameContentResult content = loaded.get();
        if (content.content) sounds = content.content->sounds;
        auto problem = game::registerLoadedScenes(runtime, std::move(content));
        if (problem) std::cerr << "Three Bars cannot start: " << *problem << std::endl;
        return !problem;
    };

    if (headless) return scenesReady() ? app::runHeadless(runtime, o) : 2;
    if (o.render) return scenesReady() ? app::runRendered(runtime, o) : 2;
    return app::runWindow(runtime, o, std::move(window), scenesReady, [&sounds] { return sounds.renderLater(); });
}
