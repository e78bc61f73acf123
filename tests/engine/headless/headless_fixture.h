#pragma once
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/headless/headless_platform.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

// A headless runtime whose scene holds a main camera and one root canvas. On a 1080×1920 screen the
// canvas is 1080×1920 units, so a canvas unit is a screen pixel and the canvas centre is pixel (540, 960).
struct HeadlessFixture {
    explicit HeadlessFixture(eng::Screen screen = {})
        : runtime(std::make_unique<eng::MemorySettings>(), 7), platform(runtime, screen) {
        runtime.registerScene(0, [this](eng::Scene& s) {
            auto& eye = s.CreateObject("Main Camera");
            eye.tag = "MainCamera";
            eye.transform().localPosition = {0, 0, -10};
            camera = &eye.AddComponent<eng::Camera>();
            auto& root = s.CreateObject("Canvas");
            root.AddComponent<eng::RectTransform>();
            canvas = &root.AddComponent<eng::Canvas>();
        });
        runtime.loadScene(0);
        frames(1);
    }
    eng::Scene& scene() { return *runtime.activeScene(); }
    void frames(int n) { platform.frames(n); }

    // An image element at `center` (canvas units from the parent's centre) of `size`.
    eng::GameObject& element(const std::string& name, glm::vec2 center, glm::vec2 size,
                             eng::GameObject* parent = nullptr) {
        auto& o = scene().CreateObject(name, eng::Ref<eng::GameObject>(parent ? parent : &canvas->gameObject()));
        auto& rt = o.AddComponent<eng::RectTransform>();
        rt.sizeDelta = size;
        rt.setAnchoredPosition(center);
        o.AddComponent<eng::Image>();
        return o;
    }
    // Screen pixel of a canvas point given from the canvas centre.
    static glm::vec2 px(glm::vec2 fromCentre) { return glm::vec2(540, 960) + fromCentre; }

    eng::Runtime runtime;
    eng::HeadlessPlatform platform;
    eng::Camera* camera = nullptr;
    eng::Canvas* canvas = nullptr;
};
