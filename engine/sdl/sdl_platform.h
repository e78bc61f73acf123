#pragma once
#include "engine/audio/audio_mixer.h"
#include "engine/core/runtime.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/sdl/canvas_renderer.h"
#include "engine/sdl/desktop_services.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_haptics.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_window.h"
#include "engine/services/analytics.h"
#include "engine/services/app_lifecycle.h"
#include "engine/services/localization.h"
#include "engine/services/screen.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct SdlOptions {
    std::string title = "Three Bars";
    glm::ivec2 windowSize{540, 960};   // points; portrait
    std::filesystem::path contentDir;  // pictures are read from here
    std::filesystem::path icon;        // the window's icon (SVG or PNG); empty: none
    std::filesystem::path dataDir;     // analytics; empty: the user's data folder for the game
    std::filesystem::path cacheDir;    // kept pictures; empty: cacheFolder() of the data folder
    std::string analyticsFile = "analytics.jsonl";
    // A simulated notch, "top,bottom,left,right" in pixels; empty: THREEBARS_SAFE_INSETS, else none.
    std::string safeInsets;
    // The tallest screen shown whole (width / height); a taller window gets bars above and below. The
    // widest is the canvases' reference shape.
    float tallestAspect = 9.0f / 21.0f;
    // Every frame waits for the pictures it meets (as long as a picture may take before it is given up),
    // so that a scripted rendering draws the same frames on every run; a window waits only a short while
    // and draws without them.
    bool waitForPictures = false;
    // The first scene's pictures, started while the window opens (made with keptPicturesFolder's folder).
    std::shared_ptr<SpriteCache::Ahead> picturesAhead;
    // The audio device opens after the first frame is shown, not before it (a page: opening it holds the
    // start back, and a browser sounds nothing before the player's first touch anyway).
    bool audioAfterFirstFrame = false;
};

// Where rasterised pictures are kept between launches for these options; empty where none are kept.
std::filesystem::path keptPicturesFolder(const SdlOptions& options);
// The screen a window of these options will show, in pixels, told before it is open: its size taken as
// pixels (a high-density display has more), letter-boxed to the shapes shown whole.
glm::vec2 expectedScreenPixels(const SdlOptions& options);

// The device's preferred languages, best first, as "ru-RU" or "en" (SDL_GetPreferredLocales: the
// system's settings, LANG and LANGUAGE on Linux, navigator.languages in a browser).
std::vector<std::string> preferredLanguages();

// The windowed platform, the real twin of HeadlessPlatform: an SDL2 window whose screen takes the window's
// shape from the canvases' reference shape to the tallest phone (letter-boxed outside that range), measured
// frames capped to the target frame rate, mouse or touch as one finger, real
// sound, browser, analytics file, review dialog and font metrics. The game stands still, silent, while the
// app is in the background (its window minimised, hidden or unfocused; the system's application events),
// and goes on where it stood on return. Escape, Android's back key and the browser's back are the back
// press. Input and Screen are provided too; they live in the platform, which must outlive the frames it runs.
class SdlPlatform {
public:
    explicit SdlPlatform(Runtime& runtime, SdlOptions options = {});
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // False when no window could be opened (logged): the caller should stop.
    bool ok() const { return window_ != nullptr; }

    // Loads what the platform reads from the game's content folder (the locales under "locale") and
    // selects the first of the device's preferred languages that the game has.
    bool loadContent(const std::filesystem::path& contentDir);

    // Runs frames until the player closes the window; in a browser it hands the frames to the page for good.
    void run();
    // One frame of measured duration (at most 0.1 s); false once the player has closed the window.
    bool step();
    // One frame of a fixed duration (scripted runs and screenshots).
    void frame(float dt);
    // The finger, for scripted gestures (the automation driver in a rendered run).
    TouchInjector& touches() { return touch_.injector(); }
    // Draws the current state and writes it to a PNG file.
    bool screenshot(const std::filesystem::path& file);
    // Where the letter-boxed screen lies in the window, as of the last frame.
    const ScreenMapping& mapping() const { return mapping_; }
    // What the last frame drew.
    const FrameDraws& lastDraws() const { return canvasRenderer_->lastDraws(); }
    // Work that waits until the first frame is shown (the sounds' synthesis): called after each presented
    // frame until it returns false.
    void afterFramesShown(std::function<bool()> work) { afterFramesShown_ = std::move(work); }

    Runtime& runtime;
    Input input;
    PointerDispatcher pointer;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<SdlAudioDevice> audio;
    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
    std::shared_ptr<SdlBrowser> browser;
    std::shared_ptr<SdlHaptics> haptics;
    std::shared_ptr<DesktopReviewService> review;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<Localization> localization;
    std::shared_ptr<SdlTextMetrics> metrics;
    std::shared_ptr<AppLifecycle> app;

    // The pictures and texts kept for drawing (tests look at what low memory leaves).
    const SpriteCache& sprites() const { return *sprites_; }
    const TextCache& texts() const { return *texts_; }
    // The time a frame gives to texts named ahead (eng::TextPreload); a test may give them all the time.
    void setTextAheadBudget(double seconds) { canvasRenderer_->setAheadBudget(seconds); }

private:
    bool pumpEvents();
    // The system's application events (background, foreground, low memory, ending); false for others.
    bool handleAppEvent(const SDL_Event& e);
    static int filterEvent(void* self, SDL_Event* e);
    void followWindow();  // background while the window is hidden or unfocused
    Camera* fit(Scene& scene);
    void inputPhase();
    void render();
    float shownAspect() const;
    void measureScreen();  // the screen's size and safe area from the window
    void presented();

    SdlOptions options_;
    bool sdlStarted_ = false;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<CanvasRenderer> canvasRenderer_;
    SdlInput touch_;
    ScreenMapping mapping_;
    bool quit_ = false, hidden_ = false, focused_ = true;
    SDL_threadID mainThread_ = 0;
    bool warnedNoCamera_ = false, warnedInsets_ = false;
    uint64_t lastCounter_ = 0;
    uint64_t framesPresented_ = 0;
    std::function<bool()> afterFramesShown_;
};

}  // namespace eng
