/*
 * Runs one finger's gesture as a small state machine: dispatch picks press, hold or release from
 * the touch phase, and down_ tells whether a gesture is open. Press looks up the element under the
 * finger and stores who gets the release, the click and the drag; hold and release work from those
 * stored references, so the finger may leave the element. Every handler call goes through send,
 * which passes data_ by reference, so what one handler writes there the next one sees. Release
 * must end a gesture, because it sends the closing events before reset forgets the targets.
 */
#include "engine/input/pointer_dispatcher.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/camera.h"

#include <algorithm>

namespace eng {

namespace {

// Asks only for an enabled component, not whether it is paused. A paused handler can therefore be
// chosen as a target, and send then passes it over rather than an ancestor getting the event.
template <class H>
bool handles(const GameObject& o) {
    for (auto& c : o.components())
        if (!c->isDestroyed() && c->isActiveAndEnabled() && componentCast<H>(c.get())) return true;
    return false;
}

template <class H>
GameObject* nearestHandler(GameObject* o) {
    for (; o; o = o->transform().parent().get())
        if (handles<H>(*o)) return o;
    return nullptr;
}

// One of the three drag interfaces is enough, so an object that only handles the end of a drag is
// still its target.
GameObject* nearestDragHandler(GameObject* o) {
    for (; o; o = o->transform().parent().get())
        if (handles<IBeginDragHandler>(*o) || handles<IDragHandler>(*o) || handles<IEndDragHandler>(*o)) return o;
    return nullptr;
}

// Calls the handler on every enabled component of the (still live, active) object that implements it,
// unless the component waits for its scene's clock.
template <class H>
void send(const Ref<GameObject>& target, void (H::*method)(PointerEventData&), PointerEventData& data) {
    GameObject* o = target.get();
    if (!o || !o->activeInHierarchy()) return;
    // The receivers are gathered before the first call, because a handler may add or remove
    // components and so change the list being walked.
    std::vector<Ref<Component>> receivers;
    for (auto& c : o->components())
        if (!c->isDestroyed() && componentCast<H>(c.get())) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        Component* c = r.get();
        // Checked right before each call: an earlier receiver may have destroyed or disabled this
        // one, or switched off the whole object.
        if (!c || !c->isActiveAndEnabled() || c->paused()) continue;
        H* h = componentCast<H>(c);
        guarded("A pointer handler", [&] { (h->*method)(data); });
    }
}

// Lists the object first and its root last; moveHover relies on that order. A null object gives an
// empty chain.
std::vector<Ref<GameObject>> chainOf(GameObject* o) {
    std::vector<Ref<GameObject>> chain;
    for (; o; o = o->transform().parent().get()) chain.emplace_back(o);
    return chain;
}

}  // namespace

Ref<GameObject> PointerDispatcher::hitTest(Scene& scene, glm::vec2 screen, const Camera& camera) {
    // Tools look things up now and then, between frames of the scene: they share one set of targets.
    static PointerTargets targets;
    return targets.hitTest(scene, camera.ScreenToWorldPoint({screen, 0.0f}));
}

GameObject* PointerDispatcher::hitAt(Scene& scene, glm::vec2 screen, const Camera& camera) {
    return targets_.hitTest(scene, camera.ScreenToWorldPoint({screen, 0.0f})).get();
}

// Tells no handler anything, so a caller that owes exits or an end of drag must send them first.
// The targets_ cache stays, since it depends on the scene and not on the gesture.
void PointerDispatcher::reset() {
    hovered_.clear();
    pressed_.reset();
    clickTarget_.reset();
    dragged_.reset();
    data_ = {};
    down_ = false;
    clickEligible_ = false;
}

void PointerDispatcher::moveHover(GameObject* target) {
    // Elements destroyed since the last call drop out first, so the front is the innermost one
    // still alive.
    std::erase_if(hovered_, [](const Ref<GameObject>& r) { return !r; });
    if (!hovered_.empty() && hovered_.front() == target) return;
    if (hovered_.empty() && !target) return;
    auto chain = chainOf(target);
    auto shared = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    // The member gets its new value before any handler runs, and the loops walk local lists, so a
    // handler that leads to reset() can't disturb them.
    auto old = std::move(hovered_);
    hovered_ = chain;
    for (auto& o : old) {
        // Above the first shared ancestor everything is shared too. Going from icon, button, panel
        // to label, button, panel sends exit to the icon and enter to the label, and nothing to
        // the other two.
        if (shared(chain, o)) break;
        send(o, &IPointerExitHandler::OnPointerExit, data_);
    }
    for (auto& o : chain) {
        if (shared(old, o)) break;
        send(o, &IPointerEnterHandler::OnPointerEnter, data_);
    }
}

void PointerDispatcher::press(Scene& scene, const Touch& touch, const Camera& camera) {
    // This also clears the delta that dispatch has just stored, so the handlers called during a
    // press see a delta of zero.
    reset();
    down_ = true;
    data_.position = data_.pressPosition = touch.position;
    GameObject* hit = hitAt(scene, touch.position, camera);
    data_.pointerEnter = hit;
    moveHover(hit);
    pressed_ = nearestHandler<IPointerDownHandler>(hit);
    clickTarget_ = nearestHandler<IPointerClickHandler>(hit);
    clickEligible_ = true;
    dragged_ = nearestDragHandler(hit);
    // Set before the down handler runs: if that one writes another object here, the next hold sees
    // the difference and hands the drag over.
    data_.pointerDrag = dragged_;
    send(pressed_, &IPointerDownHandler::OnPointerDown, data_);
}

void PointerDispatcher::hold(Scene& scene, const Touch& touch, const Camera& camera) {
    GameObject* hit = hitAt(scene, touch.position, camera);
    data_.pointerEnter = hit;
    moveHover(hit);
    if (data_.pointerDrag != dragged_) handOver();
    // Measured in a straight line from the press, not along the path. With a threshold of 10, a
    // press at (100, 100) becomes a drag at (106, 108), exactly 10 away, but not at (106, 107).
    if (!data_.dragging && dragged_ && glm::distance(touch.position, data_.pressPosition) >= dragThreshold) {
        data_.dragging = true;
        send(dragged_, &IBeginDragHandler::OnBeginDrag, data_);
        // Dragging something other than what was pressed cancels the press.
        if (pressed_ != dragged_) {
            send(pressed_, &IPointerUpHandler::OnPointerUp, data_);
            pressed_.reset();
            clickEligible_ = false;
        }
    }
    // The frame that begins a drag can send its first move as well; a resting finger sends none.
    if (data_.dragging && touch.phase == TouchPhase::Moved) send(dragged_, &IDragHandler::OnDrag, data_);
}

void PointerDispatcher::handOver() {
    // An enter handler gave the gesture to another object: the drag is that one's from here on, begun at once
    // (its end is then certain), and the one it was taken from hears no more of it.
    dragged_ = data_.pointerDrag;
    // Handing over to nothing ends the drag: release then sends neither a drop nor an end.
    data_.dragging = static_cast<bool>(dragged_);
    if (!dragged_) return;
    send(dragged_, &IBeginDragHandler::OnBeginDrag, data_);
    if (pressed_ != dragged_) {
        send(pressed_, &IPointerUpHandler::OnPointerUp, data_);
        pressed_.reset();
        clickEligible_ = false;
    }
}

// Sends up, click, drop, end of drag and exit in that order. A canceled touch leaves out the click
// and the drop, but still closes the press, the drag and the hover.
void PointerDispatcher::release(Scene& scene, const Touch& touch, const Camera& camera) {
    bool ended = touch.phase == TouchPhase::Ended;
    GameObject* hit = hitAt(scene, touch.position, camera);
    data_.pointerEnter = hit;
    send(pressed_, &IPointerUpHandler::OnPointerUp, data_);
    // Compares click handlers, not the elements hit: pressing a button's icon and lifting over its
    // label still clicks the button.
    if (ended && clickEligible_ && clickTarget_ && nearestHandler<IPointerClickHandler>(hit) == clickTarget_.get())
        send(clickTarget_, &IPointerClickHandler::OnPointerClick, data_);
    if (data_.dragging) {
        if (ended) {
            // Looked up again: the release and click handlers may have changed what lies under the finger.
            GameObject* under = hitAt(scene, touch.position, camera);
            send(Ref<GameObject>(nearestHandler<IDropHandler>(under)), &IDropHandler::OnDrop, data_);
        }
        send(dragged_, &IEndDragHandler::OnEndDrag, data_);
    }
    // Cleared first, so the exit handlers find no object under the pointer.
    data_.pointerEnter.reset();
    moveHover(nullptr);
    reset();
}

void PointerDispatcher::dispatch(Scene& scene, const Input& input, const Camera& camera) {
    if (input.touchCount() == 0) {
        // The finger vanished without an end (the app lost focus): cancel what it was doing.
        if (down_) {
            Touch gone;
            gone.phase = TouchPhase::Canceled;
            // There is no touch left to ask, so the gesture is closed at the last position it
            // reported.
            gone.position = data_.position;
            release(scene, gone, camera);
        }
        return;
    }
    const Touch& touch = input.GetTouch(0);
    data_.delta = touch.deltaPosition;
    switch (touch.phase) {
        case TouchPhase::Began:
            // A new touch while the old gesture is still open: the old one is canceled where it
            // last was, so its handlers hear their closing events before the next press.
            if (down_) release(scene, Touch{touch.fingerId, TouchPhase::Canceled, data_.position, {}}, camera);
            press(scene, touch, camera);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Without an open gesture the touch is ignored. After a reset() in mid-touch, the rest
            // of that touch does nothing until a new one begins.
            if (!down_) return;
            data_.position = touch.position;
            hold(scene, touch, camera);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!down_) return;
            data_.position = touch.position;
            release(scene, touch, camera);
            break;
    }
}

}  // namespace eng
