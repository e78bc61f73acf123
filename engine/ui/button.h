#pragma once
#include "engine/core/event.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

namespace eng {

// A tappable control: raises onClick when a press and release land on it. Its looks are its images.
class Button : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    // The least size, in its rectangle's units, over which the button takes the finger: a small picture
    // still gets a target a finger can hit. The area grows about the rectangle's centre and may reach past
    // the picture; zero keeps it to the rectangle. Where it meets what else lies there, the pointer decides
    // (PointerTargets): a control's own rectangle is never taken by another's extension, and between two
    // extensions the nearer control wins.
    glm::vec2 minHitSize{0.0f};
    Event<> onClick;
    void OnPointerClick(PointerEventData&) override {
        if (interactable) onClick.raise();
    }
};

}  // namespace eng
