#pragma once
#include "engine/core/runtime.h"

#include <functional>
#include <memory>

// A runtime with in-memory settings and one scene built by the test.
struct SceneFixture {
    explicit SceneFixture(std::function<void(eng::Scene&)> build = [](eng::Scene&) {})
        : runtime(std::make_unique<eng::MemorySettings>(), 7) {
        runtime.registerScene(0, std::move(build));
        runtime.loadScene(0);
    }
    eng::Scene& scene() { return *runtime.activeScene(); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) runtime.frame(dt);
    }
    eng::Runtime runtime;
};
