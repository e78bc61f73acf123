/*
 * Steps the game and swaps its scenes. A frame moves the clocks first, so input, Starts, Updates
 * and routines all read the same time, and then frees what was destroyed. While a scene is loaded,
 * loadScene only notes the index; frame makes the switch once the scene's callbacks have returned,
 * so no object is freed under its own running code.
 */
#include "engine/core/runtime.h"

#include "engine/core/crash_report.h"
#include "engine/core/log.h"

namespace eng {

Runtime::Runtime(std::unique_ptr<Settings> settings, uint64_t seed)
    : settings_(std::move(settings)), random_(seed) {}

// services_ is declared last and would be destroyed first; dropping the scene here lets its
// OnDisable and OnDestroy callbacks still reach the services.
Runtime::~Runtime() { scene_.reset(); }

size_t Runtime::nextServiceSlot() {
    static size_t next = 0;
    return next++;
}

void Runtime::registerScene(int buildIndex, SceneBuilder builder) { builders_[buildIndex] = std::move(builder); }

void Runtime::loadScene(int buildIndex) {
    if (!builders_.count(buildIndex)) {
        log::error("There is no scene with build index {}; staying in the current scene", buildIndex);
        return;
    }
    if (!scene_)
        switchScene(buildIndex);
    else
        pendingScene_ = buildIndex;
}

void Runtime::switchScene(int buildIndex) {
    crash::setScene(buildIndex);
    if (scene_) {
        scene_.reset();  // discards every object and routine of the old scene
        for (auto& hook : sceneGoneHooks_) guarded("A scene-change hook", hook);
    }
    scene_ = std::make_unique<Scene>(*this, buildIndex);
    // Set before the build because routines started there read the time: with the scheduler still
    // at 0, a two-second wait begun at 30 s would end at 2 and be over in the next frame.
    scene_->scheduler().setClock(clock_.time, clock_.frameCount);
    scene_->clock().begin(clock_.time, clock_.frameCount);
    scene_->beginBuild();
    guarded("Building a scene", [&] { builders_.at(buildIndex)(*scene_); });
    scene_->endBuild();
    if (!launched_) {
        launched_ = true;
        for (auto& hook : launchHooks_) guarded("A launch hook", hook);
    }
}

void Runtime::frame(float dt) {
    if (background_) {
        // Nothing of the game runs; the frame shows what there was (a window that lost the focus stays drawn).
        clock_.deltaTime = 0;
        if (renderPhase) guarded("Rendering", renderPhase);
        return;
    }
    clock_.deltaTime = clockStopped() ? 0.0f : dt;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;
    if (scene_) {
        scene_->scheduler().setClock(clock_.time, clock_.frameCount);
        scene_->clock().advance(clock_.deltaTime, clock_.frameCount);
    }

    if (inputPhase) guarded("Input", inputPhase);
    if (scene_) {
        scene_->runPendingStarts();
        scene_->runUpdates();
        scene_->resumeRoutines(clock_.time, clock_.frameCount);
        scene_->reclaimDestroyed();
    }
    if (pendingScene_ >= 0) {
        int next = pendingScene_;
        // Cleared before the switch, so a loadScene call made while the new scene is being built
        // is kept for the end of the next frame.
        pendingScene_ = -1;
        switchScene(next);
    }
    if (renderPhase) guarded("Rendering", renderPhase);
}

}  // namespace eng
