#pragma once
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/runtime.h"
#include "engine/headless/touch_injector.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/services/analytics.h"
#include "engine/services/app_lifecycle.h"
#include "engine/services/browser.h"
#include "engine/services/haptics.h"
#include "engine/services/localization.h"
#include "engine/services/review.h"
#include "engine/services/screen.h"
#include "engine/ui/text_layout.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace eng {

// The windowless platform: fixed frames, injected touches, recorded sounds, links, analytics and reviews,
// deterministic text metrics. attach() provides every service to the runtime and hooks the input phase.
// Game tests build scenes on it; the automation driver runs the real game on it.
// Input and Screen are provided too (runtime.get<Input>(), runtime.get<Screen>()); they live in the platform,
// so the platform must outlive the frames it runs. Each frame's input phase feeds the injected touches,
// fits the root canvases to the screen through the main camera, lets reviews complete, then dispatches
// pointer events.
struct HeadlessPlatform {
    explicit HeadlessPlatform(Runtime& runtime, Screen screen = {});
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Runtime& runtime;
    Screen screen;
    Input input;
    TouchInjector touches;
    PointerDispatcher pointer;
    std::shared_ptr<RecordingAudioDevice> audio;
    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<RecordingBrowser> browser;
    std::shared_ptr<RecordingHaptics> haptics;
    std::shared_ptr<FakeReviewService> review;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<Localization> localization;
    std::shared_ptr<FixedTextMetrics> metrics;
    // Background, back and quit, as the automation driver and tests send them.
    std::shared_ptr<AppLifecycle> app;

    // The device's preferred languages, best first (none: English); read when the content loads.
    std::vector<std::string> languages;
    // Loads what the platform reads from the game's content folder (the locales under "locale") and
    // selects the first of `languages` the game has.
    bool loadContent(const std::filesystem::path& contentDir);

    // Runs `n` frames of `dt` seconds.
    void frames(int n, float dt = 1.0f / 60.0f);
    // Runs frames until `done()` holds or `maxSeconds` of game time pass; true when it held.
    bool runUntil(const std::function<bool()>& done, double maxSeconds, float dt = 1.0f / 60.0f);

    // Screen position of a world point through the scene's main camera (for tapping on objects).
    glm::vec2 screenOf(glm::vec3 world) const;

private:
    void inputPhase();
};

}  // namespace eng
