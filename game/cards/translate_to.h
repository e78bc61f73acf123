#pragma once
// The lift zone: an invisible area between the hand and the hover copies. A finger that slides from a
// hovered hand card into it, within the card's grace period, lifts the card, which then follows the finger.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/camera.h"

#include <glm/glm.hpp>

#include <array>

namespace game {

class gameManager;

class translateTo : public eng::Component, public eng::IPointerEnterHandler {
public:
    std::array<eng::Ref<eng::GameObject>, 6> myCards;  // the player's hand slots by slot id
    eng::Ref<game::gameManager> gameManager;                // found by the tag "manager" when not given
    eng::Ref<eng::Camera> MainCamera;                  // the scene's main camera when not given
    glm::vec3 offset{0};                               // zone minus pointer, at the moment of the lift

    void Start() override;
    void OnPointerEnter(eng::PointerEventData& e) override;
};

}  // namespace game
