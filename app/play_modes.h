#pragma once
#include "engine/core/runtime.h"
#include "engine/sdl/sdl_platform.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The stall report of the window and of rendered runs in the data folder, and how long a frame may take
// before it is a stall (a scene switch or the first rasterising of a scene's pictures takes a small part of it).
inline constexpr const char* kStallReportFile = "stall-report.txt";
inline constexpr std::chrono::milliseconds kStallLimit{10'000};

// The command line, as the play modes need it.
struct Options {
    bool headless = false;
    bool render = false;
    float dt = 1.0f / 60.0f;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string contentDir;
    std::filesystem::path dataDirPath;
    std::filesystem::path cacheDirPath;  // kept pictures
    int scene = 0;
    std::string script;
    int autoplay = 0;
    std::string trace;  // file for the state line after every frame of a scripted or autoplay run
    std::string safeInsets;
    std::string size;  // "WxH" of the screen in scripted runs; empty: 1080x1920
    bool exitAfterFirstFrame = false;
    int frames = 0;
    std::vector<int> windowSize;  // width, height in points; empty: the platform's default
};

// No window: fixed frames; runs the script (standard input when none is given) or the autoplay.
int runHeadless(eng::Runtime& runtime, const Options& o);
// The SDL2 backend under the offscreen driver, fixed frames, scripted; `screenshot` works.
int runRendered(eng::Runtime& runtime, const Options& o);
// Waits for the game's content and registers its scenes; false (the problem told) when the game cannot start.
using ScenesReady = std::function<bool()>;

// The options of the normal window; its first scene's pictures may be started ahead into `picturesAhead`.
eng::SdlOptions windowOptions(const Options& o);
// The normal window (or the start-up and frame-cost measurements) of `options`; `scenesReady` is called once
// the window is open, `afterFirstFrame` after each presented frame until it returns false.
int runWindow(eng::Runtime& runtime, const Options& o, eng::SdlOptions options, const ScenesReady& scenesReady,
              std::function<bool()> afterFirstFrame = nullptr);

}  // namespace app
