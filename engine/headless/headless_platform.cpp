/*
 * Creates recording and fixed services, registers them with a runtime and runs its frames without
 * a window. Each frame calls back into inputPhase(), which turns queued touches into pointer
 * events for the active scene. The destructor still uses the runtime, so the runtime must outlive
 * the platform.
 */
#include "engine/headless/headless_platform.h"

#include "engine/core/game_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {

// A service that lives in the platform, handed to the runtime without ownership.
template <class T>
std::shared_ptr<T> borrowed(T& object) {
    // An empty owner with a real address: the pointer is not null, yet it counts no references and
    // deletes nothing.
    return std::shared_ptr<T>(std::shared_ptr<T>{}, &object);
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(Runtime& rt, Screen sc)
    : runtime(rt),
      screen(sc),
      audio(std::make_shared<RecordingAudioDevice>(&rt.clock().time)),
      mixer(std::make_shared<AudioMixer>()),
      browser(std::make_shared<RecordingBrowser>()),
      haptics(std::make_shared<RecordingHaptics>()),
      review(std::make_shared<FakeReviewService>()),
      analytics(std::make_shared<RecordingAnalytics>()),
      localization(std::make_shared<Localization>()),
      metrics(std::make_shared<FixedTextMetrics>()),
      app(std::make_shared<AppLifecycle>(rt, true)) {
    runtime.provide<AudioDevice>(audio);
    runtime.provide<AudioMixer>(mixer);
    runtime.provide<Browser>(browser);
    runtime.provide<Haptics>(haptics);
    runtime.provide<ReviewService>(review);
    runtime.provide<Analytics>(analytics);
    runtime.provide<Localization>(localization);
    runtime.provide<TextMetrics>(metrics);
    runtime.provide<Input>(borrowed(input));
    runtime.provide<Screen>(borrowed(screen));
    runtime.provide<AppLifecycle>(app);
    runtime.inputPhase = [this] { inputPhase(); };
}

HeadlessPlatform::~HeadlessPlatform() {
    // The hook captures this platform, so a later frame would call into a destroyed object.
    runtime.inputPhase = nullptr;
    runtime.provide<AppLifecycle>(nullptr);  // it refers to the runtime, which may outlive the platform
}

bool HeadlessPlatform::loadContent(const std::filesystem::path& contentDir) {
    const bool loaded = localization->load(contentDir / "locale");
    // Runs even when loading failed; the result reports the loading alone.
    localization->select(localization->preferredIndex(languages));
    return loaded;
}

void HeadlessPlatform::inputPhase() {
    touches.feed(input);
    input.setBackPressed(app->takeBackPress());
    Scene* scene = runtime.activeScene();
    Camera* camera = scene ? mainCamera(*scene) : nullptr;
    if (camera) {
        camera->screenSize = screen.size;
        // Canvases are fitted before events are dispatched, so hits are tested against this
        // frame's screen size.
        fitCanvases(*scene, *camera);
    }
    review->poll();
    if (camera) pointer.dispatch(*scene, input, *camera);
}

void HeadlessPlatform::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) runtime.frame(dt);
}

bool HeadlessPlatform::runUntil(const std::function<bool()>& done, double maxSeconds, float dt) {
    double start = runtime.clock().time;
    // The condition is tested before the time limit, so one that already holds runs no frame, and
    // one met by the last frame still counts.
    while (!done()) {
        if (runtime.clock().time - start >= maxSeconds) return false;
        runtime.frame(dt);
    }
    return true;
}

glm::vec2 HeadlessPlatform::screenOf(glm::vec3 world) const {
    Scene* scene = runtime.activeScene();
    Camera* camera = scene ? mainCamera(*scene) : nullptr;
    if (!camera) return glm::vec2(world);
    // Set here as well, since a position may be asked for before the first frame.
    camera->screenSize = screen.size;
    return glm::vec2(camera->WorldToScreenPoint(world));
}

}  // namespace eng
