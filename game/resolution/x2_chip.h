#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <glm/glm.hpp>

namespace game {

// A double-boost chip: each time it is shown it flies from the respect bar to its home (its parent),
// speeding up as it goes.
class X2Chip : public eng::Component {
public:
    eng::Ref<eng::GameObject> respectBar;
    eng::Ref<eng::GameObject> audioContainer;
    glm::vec3 targetPosition{0.0f};
    float timeAtEnable = 0;
    float distance = 0;
    float distanceX = 0;
    static constexpr float speed = 2;

    void OnEnable() override;
    void Start() override;
    void Update() override;
};

// One frame of the flight: the chip's next position.
glm::vec3 chipFlightStep(glm::vec3 chip, glm::vec3 home, float distance, float distanceX, float speed, float dt);

}  // namespace game
