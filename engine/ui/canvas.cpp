/*
 * Sizes root canvases to the camera's view and works out which canvases are roots. fitCanvases
 * derives each size from the screen's aspect, fitTo applies it as a scale, and the canvas is then
 * centred on the camera.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"

namespace eng {

bool Canvas::isRoot() const {
    const uint64_t now = scene().structureVersion();
    // The ancestor walk is repeated only when the structure version differs from the remembered
    // one.
    if (rootKnownAt_ != now) {
        root_ = true;
        for (auto p = transform().parent(); p && root_; p = p->transform().parent()) root_ = !p->GetComponent<Canvas>();
        rootKnownAt_ = now;
    }
    return root_;
}

void Canvas::fitTo(glm::vec2 canvasSize, float worldHeight) {
    size_ = canvasSize;
    // A nested canvas records its size but keeps its own scale, as it already inherits the root's.
    if (!isRoot()) return;
    float scale = canvasSize.y > 0.0f ? worldHeight / canvasSize.y : 1.0f;
    transform().localScale = glm::vec3(scale);
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
        rt->sizeDelta = canvasSize;
    }
}

void fitCanvases(Scene& scene, const Camera& camera) {
    glm::vec2 screen = camera.screenSize;
    glm::vec3 eye = camera.transform().position();
    for (Canvas* canvas : scene.componentsOfType<Canvas>()) {
        GameObject* o = &canvas->gameObject();
        if (!canvas->isRoot() || o->GetComponent<Canvas>() != canvas) continue;  // an object's first canvas only
        float width = canvas->referenceResolution.x;
        // A 720x1600 screen with a reference width of 1080 gives 1080 * 1600 / 720 = 2400 units; a
        // view 10 units high then scales by 10 / 2400.
        float height = screen.x > 0.0f ? width * screen.y / screen.x : canvas->referenceResolution.y;
        canvas->fitTo({width, height}, camera.worldHeight());
        glm::vec3 at = o->transform().position();
        o->transform().setPosition({eye.x, eye.y, at.z});
    }
}

}  // namespace eng
