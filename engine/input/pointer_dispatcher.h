#pragma once
#include "engine/input/pointer_events.h"
#include "engine/input/pointer_targets.h"
#include "engine/input/touch.h"

#include <vector>

namespace eng {

class Scene;
class Camera;
class GameObject;

// Turns the first touch into pointer events on the scene's elements, once per frame before the per-frame
// steps. Enter/exit follow the finger while it is down and reach every ancestor of the element under it
// up to the one shared with the previous element; lifting the finger sends exit to all. Press, release and
// click go to the nearest handler up the hierarchy; drag begins once the pointer has moved `dragThreshold`
// pixels from the press, on the nearest object up the hierarchy that handles drags; a drop goes to the
// object under the pointer before the drag ends.
class PointerDispatcher {
public:
    float dragThreshold = 10.0f;

    void dispatch(Scene& scene, const Input& input, const Camera& camera);
    // The topmost element under a screen position that catches pointer input (skipping input groups that
    // let events pass and canvases whose pointer switch is off), or none.
    static Ref<GameObject> hitTest(Scene& scene, glm::vec2 screen, const Camera& camera);

    void reset();

private:
    void press(Scene& scene, const Touch& touch, const Camera& camera);
    void hold(Scene& scene, const Touch& touch, const Camera& camera);
    void handOver();
    void release(Scene& scene, const Touch& touch, const Camera& camera);
    // Sends exit to the old chain and enter to the new one, each up to the ancestor they share.
    void moveHover(GameObject* target);
    // hitTest through the targets kept from the last look-up while the scene's structure stays the same.
    GameObject* hitAt(Scene& scene, glm::vec2 screen, const Camera& camera);

    PointerTargets targets_;
    std::vector<Ref<GameObject>> hovered_;  // the element under the pointer and its ancestors
    Ref<GameObject> pressed_;
    Ref<GameObject> clickTarget_;
    Ref<GameObject> dragged_;  // the drag handler found at the press; dragging once data_.dragging
    PointerEventData data_;
    bool down_ = false;
    bool clickEligible_ = false;
};

}  // namespace eng
