#include "game/cards/pointer_input.h"

#include "game/cards/set_id.h"

#include "engine/core/runtime.h"
#include "engine/ui/camera.h"
#include "engine/input/touch.h"

namespace game {

bool somebodyTouching(const eng::Component& c) {
    const auto* input = c.runtime().get<eng::Input>();
    return input && input->touchCount() > 0;
}

std::optional<glm::vec2> firstTouchPosition(const eng::Component& c) {
    const auto* input = c.runtime().get<eng::Input>();
    if (!input || input->touchCount() == 0) return std::nullopt;
    return input->GetTouch(0).position;
}

glm::vec3 pointerWorld(const eng::Camera& camera, glm::vec2 screen) {
    return camera.ScreenToWorldPoint(glm::vec3(screen, 0.0f));
}

eng::Ref<eng::Camera> sceneCamera(eng::Scene& scene) { return eng::Ref<eng::Camera>(eng::mainCamera(scene)); }

int slotIdOf(const eng::Ref<eng::GameObject>& slot) {
    if (!slot) return -1;
    const auto* marker = slot->GetComponent<SetId>();
    return marker ? marker->id : -1;
}

glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxDelta) {
    glm::vec3 d = to - from;
    float dist = glm::length(d);
    if (dist <= maxDelta || dist == 0.0f) return to;
    return from + d / dist * maxDelta;
}

}  // namespace game
