#pragma once
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace eng {

using SceneBuilder = std::function<void(Scene&)>;

// Runs the game: owns the active scene, the clock, the random source, the stored settings and the
// platform services, and steps frames in the documented order:
// time → input → pending Starts → Updates → due routines → end-of-frame destruction and scene switch → render.
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Settings> settings, uint64_t seed = std::random_device{}());
    ~Runtime();

    // Scenes by build index.
    void registerScene(int buildIndex, SceneBuilder builder);
    // Loads a scene at the end of the current frame (at once when no scene is loaded yet).
    void loadScene(int buildIndex);
    Scene* activeScene() { return scene_.get(); }
    int activeSceneIndex() const { return scene_ ? scene_->buildIndex() : -1; }

    // Runs one frame of `dt` seconds.
    void frame(float dt);

    // The game clock. Each scene has a clock of its own that follows it (Scene::clock()).
    const Clock& clock() const { return clock_; }
    // Stops the game clock, and with it every scene's clock; frames still run (components update, routines
    // waiting for a frame resume).
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // In the background (the app hidden, its window minimised or unfocused): the game stands still as a
    // whole. Frames only draw: no input, no Starts, no Updates, no routines, and game time stands still.
    // Everything else the background stops (sound, saving) goes through AppLifecycle, which sets this.
    void setInBackground(bool background) { background_ = background; }
    bool inBackground() const { return background_; }
    // Whether game time stands still in the frames now: paused or in the background.
    bool clockStopped() const { return paused_ || background_; }
    Random& random() { return random_; }
    Settings& settings() { return *settings_; }

    // Hooks the presentation layer fills: input dispatch before the Starts, drawing at the end.
    std::function<void()> inputPhase;
    std::function<void()> renderPhase;

    // Runs `hook` once per application launch, when the first scene has loaded.
    void onLaunch(std::function<void()> hook) { launchHooks_.push_back(std::move(hook)); }
    // Runs `hook` at every change of scene, once the old scene is gone and before the new one is built.
    void onSceneGone(std::function<void()> hook) { sceneGoneHooks_.push_back(std::move(hook)); }

    int targetFrameRate = 60;

    // Platform services by interface type: provide once at start-up, get anywhere (rules ask every frame).
    template <class T>
    void provide(std::shared_ptr<T> service) {
        const size_t slot = serviceSlot<T>();
        if (slot >= services_.size()) services_.resize(slot + 1);
        services_[slot] = std::move(service);
    }
    template <class T>
    T* get() const {
        const size_t slot = serviceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
    }

private:
    void switchScene(int buildIndex);

    std::unique_ptr<Settings> settings_;
    Random random_;
    Clock clock_;
    bool paused_ = false;
    bool background_ = false;
    std::map<int, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    int pendingScene_ = -1;
    std::vector<std::function<void()>> launchHooks_;
    std::vector<std::function<void()>> sceneGoneHooks_;
    bool launched_ = false;
    static size_t nextServiceSlot();
    template <class T>
    static size_t serviceSlot() {
        static const size_t slot = nextServiceSlot();
        return slot;
    }
    std::vector<std::shared_ptr<void>> services_;  // by service type's slot
};

}  // namespace eng
