#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace eng {

class Scene;

// The orthographic main camera: shows `orthographicSize * 2` world units vertically, centred on its
// position, over the whole screen (or the letter-boxed part of it).
class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    glm::vec2 screenSize{1080, 1920};  // pixels; set by the presentation layer

    // Screen pixels (origin bottom-left, y up) to world units; z is taken from the screen point's z.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    float worldHeight() const { return orthographicSize * 2.0f; }
    float worldWidth() const { return worldHeight() * screenSize.x / screenSize.y; }
};

// The scene's main camera: the Camera on the object tagged "MainCamera", else the first Camera; null when
// the scene has none.
Camera* mainCamera(const Scene& scene);

}  // namespace eng
