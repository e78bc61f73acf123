#pragma once
#include "engine/core/ref.h"

#include <glm/glm.hpp>

namespace eng {

class GameObject;

// What a pointer handler learns about the pointer.
struct PointerEventData {
    glm::vec2 position{0};       // screen pixels, origin bottom-left
    glm::vec2 pressPosition{0};
    glm::vec2 delta{0};
    Ref<GameObject> pointerEnter;  // the object under the pointer
    // The drag handler found at the press (dragged once `dragging`). An enter handler may hand the gesture to
    // another object by setting it: that object's drag begins there and then and gets the rest of it.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
};

// Pointer handlers: a component implements the ones it needs. They are called on enabled components of
// active objects only, once per frame before the per-frame steps.
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

}  // namespace eng
