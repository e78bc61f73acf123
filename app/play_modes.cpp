/*
 * Runs a prepared runtime headless, rendered offscreen or in a window, and returns the process's
 * exit code. The headless and rendered modes wrap their platform in a DriverTarget (touches, a
 * function that advances a frame, a function that delivers app events) and pass it to drive, which
 * plays matches or runs a script. The window mode steps its platform itself, either until it
 * closes or for a measured number of frames. In each mode the platform is built first, then the
 * content is loaded, then the scene, and the platform outlives the loop that uses it.
 */
#include "app/play_modes.h"

#include "app/autoplay.h"
#include "app/driver.h"
#include "app/game_automation.h"
#include "app/frame_stats.h"
#include "engine/core/log.h"
#include "engine/core/stall_watchdog.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/sdl_platform.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>

namespace app {
namespace {

// An unset variable and an empty one look the same to callers. The null check is needed because a
// std::string must not be built from a null pointer.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Runs a script from a file or standard input against a target; 0 on success.
int runScript(DriverTarget target, GameAutomation& automation, const Options& o,
              std::function<bool(const std::string&, std::string&)> screenshot) {
    // The driver gets the automation by pointer, so the caller's object has to live until run
    // returns.
    Driver driver(std::move(target), &automation, std::cout, o.dt);
    driver.screenshot = std::move(screenshot);
    std::string error;
    std::optional<ScriptSource> source = ScriptSource::open(o.script, error);
    if (!source) {
        std::cout << "error: " << error << std::endl;
        return 1;
    }
    return driver.run(*source);
}

// Falls back to 1080x1920 both when no size was given and when the text does not parse.
glm::vec2 screenSize(const Options& o) {
    return o.size.empty() ? glm::vec2(1080, 1920) : eng::parseScreenSize(o.size).value_or(glm::vec2(1080, 1920));
}

// The safe area starts as the full screen and is replaced only by insets that parse; bad insets
// cost a warning, not the run.
eng::Screen screenFor(const Options& o) {
    eng::Screen screen;
    screen.size = screenSize(o);
    screen.safeArea = eng::Rect{{0, 0}, screen.size};
    if (!o.safeInsets.empty()) {
        if (auto safe = eng::parseSafeInsets(o.safeInsets, screen.size))
            screen.safeArea = *safe;
        else
            eng::log::warning("The safe insets '{}' are not top,bottom,left,right in pixels; using the whole screen",
                              o.safeInsets);
    }
    return screen;
}

// The part shared by the rendered and window modes. The window size is left at its default here,
// and each caller sets its own.
eng::SdlOptions sdlOptions(const Options& o) {
    eng::SdlOptions s;
    s.contentDir = o.contentDir;
    s.icon = std::filesystem::path(o.contentDir) / "art" / "ui" / "icon.svg";
    s.dataDir = o.dataDirPath;
    s.cacheDir = o.cacheDirPath;
    s.safeInsets = o.safeInsets;
    return s;
}

// The textures the frame drew with their pixel sizes, and each textured quad as [texture, width, height].
nlohmann::json describeDraws(const eng::FrameDraws& draws) {
    std::map<SDL_Texture*, size_t> index;
    nlohmann::json textures = nlohmann::json::array(), quads = nlohmann::json::array();
    for (const eng::TexturedDraw& d : draws.textured) {
        // index.size() is evaluated before the insertion, so a new texture gets the next free
        // number, which is also its position in `textures`. A texture seen before keeps its number
        // and adds no size entry. Draws of A, B, A give two sizes and quads numbered 0, 1, 0.
        auto [it, added] = index.emplace(d.texture, index.size());
        if (added) {
            int w = 0, h = 0;
            SDL_QueryTexture(d.texture, nullptr, nullptr, &w, &h);
            textures.push_back({w, h});
        }
        quads.push_back({it->second, std::lround(d.size.x), std::lround(d.size.y)});
    }
    return {{"textures", textures}, {"quads", quads}, {"fills", draws.fills}};
}

// Calls the lifecycle directly, as a headless run has no SDL event queue; pushSdlEvent is the
// counterpart for the rendered mode.
void sendHeadless(eng::AppLifecycle& app, AppEvent event) {
    switch (event) {
        case AppEvent::Back: app.pressBack(); break;
        case AppEvent::Background: app.enterBackground(); break;
        case AppEvent::Foreground: app.enterForeground(); break;
    }
}

// The events a phone's system sends (pushing passes them through the platform's event filter at once);
// back is the Escape key.
void pushSdlEvent(AppEvent event) {
    auto push = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    };
    switch (event) {
        case AppEvent::Back: {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = SDLK_ESCAPE;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&e);
            // The same event is reused for the release, so the key symbol and scancode carry over
            // and only the type and state change.
            e.type = SDL_KEYUP;
            e.key.state = SDL_RELEASED;
            SDL_PushEvent(&e);
            break;
        }
        case AppEvent::Background:
            // The "will" event goes before the "did" event, the order in which SDL reports a real
            // change; the return to the foreground below follows the same pattern.
            push(SDL_APP_WILLENTERBACKGROUND);
            push(SDL_APP_DIDENTERBACKGROUND);
            break;
        case AppEvent::Foreground:
            push(SDL_APP_WILLENTERFOREGROUND);
            push(SDL_APP_DIDENTERFOREGROUND);
            break;
    }
}

// Runs the autoplay or the script; with --trace every frame's state line goes to the trace file.
int drive(DriverTarget target, const Options& o,
          std::function<bool(const std::string&, std::string&)> screenshot = nullptr) {
    // Declared here so that it outlives both users: the tracing set up below and the script's
    // driver.
    ThreeBarsAutomation automation;
    std::ofstream trace;
    if (!o.trace.empty()) {
        // An existing trace is overwritten. A file that cannot be opened ends the run with 1
        // before a frame is played.
        trace.open(o.trace, std::ios::trunc);
        if (!trace) {
            std::cout << "error: the trace file " << o.trace << " cannot be written" << std::endl;
            return 1;
        }
        // Has to come before `target` is moved into one of the two runs below.
        traceEveryFrame(target, automation, trace);
    }
    // Autoplay wins if a script was given as well, and the screenshot function is then not used.
    if (o.autoplay > 0) return runAutoplay(std::move(target), o.autoplay, o.dt, std::cout);
    return runScript(std::move(target), automation, o, std::move(screenshot));
}

}  // namespace

int runHeadless(eng::Runtime& runtime, const Options& o) {
    eng::log::setStderrLevel(eng::log::Level::Warning);
    eng::HeadlessPlatform platform(runtime, screenFor(o));
    platform.languages = eng::preferredLanguages();
    platform.loadContent(o.contentDir);
    runtime.provide<eng::Analytics>(std::make_shared<eng::FileAnalytics>(o.dataDirPath / "analytics.jsonl"));
    // Autoplay starts in scene 1, a match scene, and ignores the chosen start scene.
    runtime.loadScene(o.autoplay > 0 ? 1 : o.scene);
    return drive({runtime, platform.touches, [&](float dt) { platform.frames(1, dt); },
                  [&](AppEvent event) { sendHeadless(*platform.app, event); }},
                 o);
}

int runRendered(eng::Runtime& runtime, const Options& o) {
    // Offscreen unless the caller chose a driver: screenshots need no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The last argument 0 keeps a value that is already in the environment. Both variables have to
    // be set before the platform is built, since SDL reads them when it starts its video and
    // audio.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::log::setStderrLevel(eng::log::Level::Warning);
    eng::SdlOptions options = sdlOptions(o);
    options.windowSize = glm::ivec2(screenSize(o));
    options.waitForPictures = true;
    eng::SdlPlatform platform(runtime, options);
    if (!platform.ok()) return 2;
    platform.loadContent(o.contentDir);
    runtime.loadScene(o.autoplay > 0 ? 1 : o.scene);
    // Watched as the window is: a frame that does not end within the limit leaves a stall report.
    eng::stall::Watchdog watchdog(o.dataDirPath / kStallReportFile, kStallLimit);
    DriverTarget target{runtime, platform.touches(), [&](float dt) { platform.frame(dt); }, pushSdlEvent};
    // Applied to `target` before it is moved into drive. The watchdog is a local of this function,
    // so it lives until drive has returned.
    watchFrames(target, watchdog, [&] { return platform.app->inBackground(); });
    return drive(std::move(target), o,
                 [&](const std::string& file, std::string& error) {
                     if (platform.screenshot(file)) return true;
                     error = "the frame could not be written to " + file;
                     return false;
                 });
}

// Kept apart from runWindow because the caller needs the options earlier, to start preparing
// pictures while the content loads. A window size counts only when exactly two numbers were given.
eng::SdlOptions windowOptions(const Options& o) {
    eng::SdlOptions options = sdlOptions(o);
    if (o.windowSize.size() == 2) options.windowSize = {o.windowSize[0], o.windowSize[1]};
    return options;
}

int runWindow(eng::Runtime& runtime, const Options& o, eng::SdlOptions options, const ScenesReady& scenesReady,
              std::function<bool()> afterFirstFrame) {
    const bool measuring = o.exitAfterFirstFrame || o.frames > 0;
    // An empty SDL_VIDEODRIVER together with no X11 or Wayland display means a window has nowhere
    // to open, so the player gets a hint instead. Measuring runs skip this check.
    if (!measuring && env("SDL_VIDEODRIVER").empty() && env("DISPLAY").empty() && env("WAYLAND_DISPLAY").empty()) {
        std::cout << "No display is available; run with --headless (scripted, no window) or --render (offscreen)."
                  << std::endl;
        return 1;
    }
    if (measuring) eng::log::setStderrLevel(eng::log::Level::Warning);
    eng::SdlPlatform platform(runtime, std::move(options));
    if (!platform.ok()) return 2;
    // Waits for the content that loads on another thread and registers its scenes, so it must
    // precede loadScene. It comes after the platform is built so that the window can open during
    // the loading.
    if (!scenesReady()) return 2;
    platform.loadContent(o.contentDir);
    runtime.loadScene(o.scene);
    // Takes precedence over a frame count: one step, one line with the time, and out. The work
    // meant for after the first frame is not scheduled on this path.
    if (o.exitAfterFirstFrame) {
        platform.step();
        std::cout << nlohmann::json{{"presented_at_ns", wallClockNs()}}.dump() << std::endl;
        return 0;
    }
    platform.afterFramesShown(std::move(afterFirstFrame));
    if (o.frames > 0) {
        FrameStats stats(o.frames);
        // The current phase is copied first, because the wrapper replaces it and calls the copy;
        // calling runtime.renderPhase from inside would recurse without end. The wrapper marks
        // where rendering begins within a frame.
        auto render = runtime.renderPhase;
        runtime.renderPhase = [&] {
            stats.beginRender();
            render();
        };
        for (int i = 0; i < o.frames; ++i) {
            stats.beginFrame();
            bool open = platform.step();
            stats.endFrame();
            // Closing the window ends the measurement early, so the summary may cover fewer frames
            // than were asked for.
            if (!open) break;
        }
        nlohmann::json summary = stats.summary();
        // Describes the draws of the last frame only, while the timing figures come from the whole
        // loop.
        summary["draws"] = describeDraws(platform.lastDraws());
        std::cout << summary.dump() << std::endl;
        return 0;
    }
    // A frame that does not end within the limit is a stall, reported like a crash. Not watched in the
    // background, where a phone may hold the main thread as long as it likes.
    eng::stall::Watchdog watchdog(o.dataDirPath / kStallReportFile, kStallLimit);
    while (platform.step()) watchdog.frameEnded(platform.app->inBackground());
    return 0;
}

}  // namespace app
