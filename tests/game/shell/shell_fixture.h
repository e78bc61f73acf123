#pragma once
#include "engine/core/runtime.h"
#include "engine/input/touch.h"
#include "engine/services/screen.h"

#include <functional>
#include <optional>
#include <vector>
#include <memory>

// A runtime with in-memory settings, a touch input and a screen, and one scene built by the test.
struct ShellFixture {
    ShellFixture() {
        runtime.provide<eng::Input>(input);
        runtime.provide<eng::Screen>(screen);
    }
    // Builds the scene at once; settings written before this are what the scene starts with.
    eng::Scene& load(std::function<void(eng::Scene&)> build) {
        runtime.registerScene(0, std::move(build));
        runtime.loadScene(0);
        return *runtime.activeScene();
    }
    eng::Settings& settings() { return runtime.settings(); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) runtime.frame(dt);
    }
    // Runs one frame in which the first finger is in `phase` at `position` (a second finger may follow).
    void touch(eng::TouchPhase phase, glm::vec2 position, std::optional<glm::vec2> second = std::nullopt) {
        std::vector<eng::Touch> touches{{0, phase, position, {}}};
        if (second) touches.push_back({1, phase, *second, {}});
        input->setTouches(touches);
        runtime.frame(1.0f / 60.0f);
        input->setTouches({});
    }
    // A whole gesture: down at `from`, lifted at `to`, a frame each.
    void gesture(glm::vec2 from, glm::vec2 to) {
        touch(eng::TouchPhase::Began, from);
        touch(eng::TouchPhase::Ended, to);
    }

    eng::Runtime runtime{std::make_unique<eng::MemorySettings>(), 7};
    std::shared_ptr<eng::Input> input = std::make_shared<eng::Input>();
    std::shared_ptr<eng::Screen> screen = std::make_shared<eng::Screen>();
};
