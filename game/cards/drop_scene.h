#pragma once
// The background drop zone behind the table: whatever the player lets go of outside the table goes home.
#include "engine/core/component.h"
#include "engine/input/pointer_events.h"

namespace game {

class dropScene : public eng::Component, public eng::IDropHandler {
public:
    void OnDrop(eng::PointerEventData& e) override;
};

}  // namespace game
