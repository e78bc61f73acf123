/*
 * Converts between screen pixels and world units for an upright orthographic view, and finds the
 * scene's main camera. Both conversions measure from the screen's centre, which lies at the
 * camera's position, and share one scale taken from the height; z passes through unchanged.
 */
#include "engine/ui/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace eng {

namespace {

// World units per screen pixel.
float unitsPerPixel(const Camera& camera) {
    return camera.screenSize.y > 0.0f ? camera.worldHeight() / camera.screenSize.y : 0.0f;
}

}  // namespace

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    glm::vec3 eye = transform().position();
    float k = unitsPerPixel(*this);
    return {eye.x + (screen.x - screenSize.x * 0.5f) * k, eye.y + (screen.y - screenSize.y * 0.5f) * k, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 eye = transform().position();
    float k = unitsPerPixel(*this);
    // A zero scale, as from a screen without height, cannot be divided by, so the point goes to
    // the screen's centre.
    if (k == 0.0f) return {screenSize * 0.5f, world.z};
    return {(world.x - eye.x) / k + screenSize.x * 0.5f, (world.y - eye.y) / k + screenSize.y * 0.5f, world.z};
}

Camera* mainCamera(const Scene& scene) {
    if (auto tagged = scene.FindWithTag("MainCamera"))
        if (auto* camera = tagged->GetComponent<Camera>()) return camera;
    return scene.FindObjectOfType<Camera>();
}

}  // namespace eng
