#include "engine/sdl/sdl_platform.h"

#include "engine/core/log.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/data_folder.h"
#include "engine/ui/canvas.h"

#include <SDL2/SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>

namespace eng {
namespace {

constexpr float kLongestFrame = 0.1f;  // a stall (a dialog, a debugger) never becomes one huge step
// The widest screen shape shown: the canvases' reference resolution
constexpr float kReferenceAspect = Canvas::kDefaultReferenceResolution.x / Canvas::kDefaultReferenceResolution.y;

// The data folder of a platform given none (the engine's demo): the player's, by the one rule.
std::filesystem::path defaultDataDir() { return platformDataFolder().value_or(std::filesystem::current_path()); }

// Where rasterised pictures are kept between launches. A browser keeps its files in page storage, too
// small for them: there every launch rasterises anew.
std::filesystem::path rasterFolder([[maybe_unused]] const std::filesystem::path& cache) {
#ifdef __EMSCRIPTEN__
    return {};
#else
    return cache / "pictures";
#endif
}

}  // namespace

std::filesystem::path keptPicturesFolder(const SdlOptions& options) {
    const std::filesystem::path data = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    return rasterFolder(options.cacheDir.empty() ? cacheFolder(data, !options.dataDir.empty()) : options.cacheDir);
}

glm::vec2 expectedScreenPixels(const SdlOptions& options) {
    const SDL_Rect shown = letterbox(options.windowSize, screenAspect(options.windowSize, kReferenceAspect,
                                                                      std::min(options.tallestAspect, kReferenceAspect)));
    return {shown.w, shown.h};
}

SdlPlatform::SdlPlatform(Runtime& rt, SdlOptions options) : runtime(rt), options_(std::move(options)) {
    // Android's back key comes to the game as a key instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        log::error("Cannot start SDL video: {}. Run with a display, or set SDL_VIDEODRIVER=offscreen", SDL_GetError());
        return;
    }
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG);
    window_ = SdlWindow::open(options_.title, options_.windowSize);
    if (!window_) return;
    if (!options_.icon.empty())
        if (std::string problem = window_->setIcon(options_.icon); !problem.empty())
            log::warning("The window has no icon: {}", problem);

    fonts_ = std::make_unique<Fonts>();
    metrics = std::make_shared<SdlTextMetrics>(*fonts_);
    const std::filesystem::path data = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    // Earlier versions kept uncompressed rasters in the data folder.
    sprites_ = std::make_unique<SpriteCache>(window_->renderer(), options_.contentDir, keptPicturesFolder(options_),
                                             rasterFolder(data), options_.picturesAhead);
    if (options_.waitForPictures) sprites_->setWaitLimits(SpriteCache::kGiveUpSeconds, SpriteCache::kGiveUpSeconds);
    texts_ = std::make_unique<TextCache>(window_->renderer(), *fonts_);
    canvasRenderer_ = std::make_unique<CanvasRenderer>(window_->renderer(), *sprites_, *texts_, *metrics);
    canvasRenderer_->backdrop = Color{24 / 255.0f, 24 / 255.0f, 28 / 255.0f, 1.0f};

    screen = std::make_shared<Screen>();
    // Known before the first scene loads: its elements read the safe area when they are set up.
    mapping_ = window_->mapping(shownAspect());
    measureScreen();
    audio = std::make_shared<SdlAudioDevice>(options_.audioAfterFirstFrame ? AudioOpening::Later : AudioOpening::Now);
    browser = std::make_shared<SdlBrowser>();
    haptics = std::make_shared<SdlHaptics>();
    review = std::make_shared<DesktopReviewService>(window_->window());
    analytics = std::make_shared<FileAnalytics>(data / options_.analyticsFile);
    localization = std::make_shared<Localization>();
#ifdef __EMSCRIPTEN__
    app = std::make_shared<AppLifecycle>(runtime, false);  // a page does not close itself
#else
    app = std::make_shared<AppLifecycle>(runtime, true);
#endif
    app->memoryLow.subscribe([this] {
        sprites_->dropAll();
        texts_->dropAll();
    });

    runtime.provide<Screen>(screen);
    runtime.provide<AudioDevice>(audio);
    runtime.provide<AudioMixer>(mixer);
    runtime.provide<Browser>(browser);
    runtime.provide<Haptics>(haptics);
    runtime.provide<ReviewService>(review);
    runtime.provide<Analytics>(analytics);
    runtime.provide<Localization>(localization);
    runtime.provide<TextMetrics>(metrics);
    runtime.provide<AppLifecycle>(app);
    runtime.provide<Input>(std::shared_ptr<Input>(std::shared_ptr<Input>{}, &input));
    runtime.provide<PicturePreload>(std::shared_ptr<PicturePreload>(std::shared_ptr<PicturePreload>{}, sprites_.get()));
    runtime.provide<TextPreload>(std::shared_ptr<TextPreload>(std::shared_ptr<TextPreload>{}, canvasRenderer_.get()));
    runtime.inputPhase = [this] { inputPhase(); };
    runtime.renderPhase = [this] { render(); };
    lastCounter_ = SDL_GetPerformanceCounter();
    // iOS delivers the application events inside its own callbacks and expects them handled before
    // those return: the filter sees them as they are sent, the queue only at the next frame.
    mainThread_ = SDL_ThreadID();
    SDL_SetEventFilter(&SdlPlatform::filterEvent, this);
}

SdlPlatform::~SdlPlatform() {
    if (window_) {
        SDL_SetEventFilter(nullptr, nullptr);
        // The runtime may outlive the window: leave it no service that needs SDL.
        runtime.inputPhase = nullptr;
        runtime.renderPhase = nullptr;
        runtime.provide<Screen>(nullptr);
        runtime.provide<AudioDevice>(nullptr);
        runtime.provide<AudioMixer>(nullptr);
        runtime.provide<Browser>(nullptr);
        runtime.provide<Haptics>(nullptr);
        runtime.provide<ReviewService>(nullptr);
        runtime.provide<Analytics>(nullptr);
        runtime.provide<Localization>(nullptr);
        runtime.provide<TextMetrics>(nullptr);
        runtime.provide<AppLifecycle>(nullptr);
        runtime.provide<Input>(nullptr);
        runtime.provide<PicturePreload>(nullptr);
        runtime.provide<TextPreload>(nullptr);
    }
    canvasRenderer_.reset();
    texts_.reset();
    sprites_.reset();
    metrics.reset();
    fonts_.reset();
    audio.reset();
    haptics.reset();
    review.reset();
    window_.reset();
    if (TTF_WasInit()) TTF_Quit();
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
}

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    for (const SDL_Locale* l = locales; l && l->language; ++l)
        languages.push_back(std::string(l->language) + (l->country ? std::string("-") + l->country : ""));
    SDL_free(locales);
    return languages;
}

bool SdlPlatform::loadContent(const std::filesystem::path& contentDir) {
    if (!localization || !localization->load(contentDir / "locale")) return false;
    localization->select(localization->preferredIndex(preferredLanguages()));
    return true;
}

float SdlPlatform::shownAspect() const {
    float widest = kReferenceAspect;
    if (Scene* scene = runtime.activeScene())
        for (const Canvas* c : scene->componentsOfType<Canvas>())
            if (c->gameObject().GetComponent<Canvas>() == c && c->isRoot() && c->referenceResolution.y > 0) {
                widest = c->referenceResolution.x / c->referenceResolution.y;
                break;
            }
    return screenAspect(window_->outputSize(), widest, std::min(options_.tallestAspect, widest));
}

int SdlPlatform::filterEvent(void* self, SDL_Event* e) {
    auto* platform = static_cast<SdlPlatform*>(self);
    // Android sends them from its own thread, which must not touch the game: the queue brings them over.
    if (SDL_ThreadID() != platform->mainThread_) return 1;
    return platform->handleAppEvent(*e) ? 0 : 1;  // handled here, so the queue does not see it twice
}

bool SdlPlatform::handleAppEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        hidden_ = true;
        touch_.release();
        followWindow();
        return true;
    case SDL_APP_WILLENTERFOREGROUND:
        return true;  // not shown yet: the game goes on once it is
    case SDL_APP_DIDENTERFOREGROUND:
        hidden_ = false;
        followWindow();
        return true;
    case SDL_APP_TERMINATING:
        app->terminating();
        return true;
    case SDL_APP_LOWMEMORY:
        app->lowMemory();
        return true;
    default:
        return false;
    }
}

void SdlPlatform::followWindow() {
    if (hidden_ || !focused_)
        app->enterBackground();
    else
        app->enterForeground();
}

bool SdlPlatform::pumpEvents() {
    mapping_ = window_->mapping(shownAspect());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (handleAppEvent(e)) continue;
        switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) app->pressBack();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                touch_.release();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                hidden_ = true;
                touch_.release();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                hidden_ = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                mapping_ = window_->mapping(shownAspect());
                break;
            default:
                break;
            }
            followWindow();
            break;
        default:
            touch_.handle(e, mapping_);
            break;
        }
    }
    if (app->quitRequested()) quit_ = true;
    return !quit_;
}

void SdlPlatform::measureScreen() {
    glm::vec2 size(mapping_.viewport.w, mapping_.viewport.h);
    screen->size = size;
    screen->safeArea = Rect{{0, 0}, size};
    std::string insets = options_.safeInsets;
    if (insets.empty())
        if (const char* env = std::getenv("THREEBARS_SAFE_INSETS")) insets = env;
    if (!insets.empty()) {
        if (auto safe = parseSafeInsets(insets, size))
            screen->safeArea = *safe;
        else if (!warnedInsets_) {
            warnedInsets_ = true;
            log::warning("Ignoring the safe-area insets '{}': write them as top,bottom,left,right in pixels", insets);
        }
    }
}

Camera* SdlPlatform::fit(Scene& scene) {
    glm::vec2 size(mapping_.viewport.w, mapping_.viewport.h);
    measureScreen();
    Camera* camera = mainCamera(scene);
    if (!camera) {
        if (!warnedNoCamera_) log::warning("The scene has no camera; nothing is drawn and taps go nowhere");
        warnedNoCamera_ = true;
        return nullptr;
    }
    camera->screenSize = size;
    fitCanvases(scene, *camera);
    return camera;
}

void SdlPlatform::inputPhase() {
    touch_.feed(input);
    input.setBackPressed(app->takeBackPress());
    review->poll();
    Scene* scene = runtime.activeScene();
    if (!scene) return;
    if (Camera* camera = fit(*scene)) pointer.dispatch(*scene, input, *camera);
}

void SdlPlatform::render() {
    SDL_Renderer* r = window_->renderer();
    SDL_RenderSetViewport(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderSetViewport(r, &mapping_.viewport);
    if (Scene* scene = runtime.activeScene())
        if (Camera* camera = fit(*scene)) canvasRenderer_->draw(*scene, *camera);
    // SDL re-normalises each finger to the renderer's viewport as it queues the event, which happens
    // between frames: leave the whole window set, so fingers stay window-normalised as SdlInput reads them.
    SDL_RenderSetViewport(r, nullptr);
}

void SdlPlatform::presented() {
    // The end of the second frame's turn: the first is on the screen by now.
    if (++framesPresented_ == 2) audio->open();
    audio->startArrivedLoops();
    if (afterFramesShown_ && !afterFramesShown_()) afterFramesShown_ = nullptr;
}

void SdlPlatform::frame(float dt) {
    pumpEvents();
    runtime.frame(dt);
    window_->present();
    presented();
}

bool SdlPlatform::step() {
    if (!pumpEvents()) return false;
    uint64_t frequency = SDL_GetPerformanceFrequency();
    if (hidden_) {
        // Hidden, the game stands still and draws nothing: just wait for the window to come back. (A window
        // that only lost the focus is still seen: its frames draw, and nothing else runs.)
#ifndef __EMSCRIPTEN__
        SDL_WaitEventTimeout(nullptr, 100);
#endif
        lastCounter_ = SDL_GetPerformanceCounter();
        return true;
    }
    uint64_t start = SDL_GetPerformanceCounter();
    float dt = std::clamp(float(double(start - lastCounter_) / double(frequency)), 0.0f, kLongestFrame);
    lastCounter_ = start;
    runtime.frame(dt);
    window_->present();
    presented();
    if (app->quitRequested()) quit_ = true;  // back on the menu
#ifndef __EMSCRIPTEN__  // in a browser the page's animation frames set the pace
    if (runtime.targetFrameRate > 0) {
        double budget = 1.0 / runtime.targetFrameRate;
        double spent = double(SDL_GetPerformanceCounter() - start) / double(frequency);
        if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
    }
#endif
    return !quit_;
}

void SdlPlatform::run() {
#ifdef __EMSCRIPTEN__
    // The browser calls each frame from its own loop; this call does not come back: it unwinds the
    // caller's stack (with WebAssembly's own exceptions, running the destructors of its locals), so what the
    // frames use must outlive the caller (app/web_main.cpp keeps it static).
    emscripten_set_main_loop_arg([](void* self) { static_cast<SdlPlatform*>(self)->step(); }, this, 0, true);
#else
    while (step()) {
    }
#endif
}

bool SdlPlatform::screenshot(const std::filesystem::path& file) {
    mapping_ = window_->mapping(shownAspect());
    render();
    return window_->savePng(file);
}

}  // namespace eng
