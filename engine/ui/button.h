#pragma once
#include "engine/core/event.h"
#include "engine/input/pointer_events.h"

namespace eng {

// A tappable control: raises onClick when a press and release land on it. Its looks are its images.
class Button : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Event<> onClick;
    void OnPointerClick(PointerEventData&) override {
        if (interactable) onClick.raise();
    }
};

}  // namespace eng
