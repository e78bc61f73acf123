#pragma once
// The lift zone: an invisible area between the hand and the hover copies. A finger that slides from a
// hovered hand card into it, within the card's grace period, lifts the card (the one the finger's gesture
// belongs to), which then follows the finger.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_events.h"
#include <array>

namespace game {

class translateTo : public eng::Component, public eng::IPointerEnterHandler {
public:
    std::array<eng::Ref<eng::GameObject>, 6> myCards;  // the player's hand slots by slot id

    void OnPointerEnter(eng::PointerEventData& e) override;
};

}  // namespace game
