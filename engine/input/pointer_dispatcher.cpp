#include "engine/input/pointer_dispatcher.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace eng {

namespace {

bool blocksPointer(const GameObject& o) {
    for (auto& c : o.components()) {
        if (c->isDestroyed()) continue;
        if (auto* group = componentCast<CanvasGroup>(c.get()); group && group->enabled() && !group->blocksRaycasts)
            return true;
        if (auto* canvas = componentCast<Canvas>(c.get()); canvas && (!canvas->enabled() || !canvas->pointerInput))
            return true;
    }
    return false;
}

// The object as the walk down the tree sees it: its localToWorld() and its own rectangle (when it is an
// element), both worked out once and handed on to its children.
struct Placed {
    glm::mat4 toWorld;
    const RectTransform* rectTransform = nullptr;
    Rect rect;
};

bool graphicContains(const GameObject& o, const Placed& placed, const RectTransform& rt, glm::vec3 world) {
    if (&rt == placed.rectTransform) return RectTransform::containsWorldPoint(world, placed.toWorld, placed.rect);
    return rt.containsWorldPoint(world, &rt.gameObject() == &o ? placed.toWorld : rt.transform().localToWorld());
}

bool catchesPoint(const GameObject& o, const Placed& placed, glm::vec3 world) {
    for (auto& c : o.components()) {
        auto* g = c->isDestroyed() ? nullptr : componentCast<Graphic>(c.get());
        if (!g || !g->enabled() || !g->raycastTarget) continue;
        auto* rt = g->rectTransform();
        if (!rt || !graphicContains(o, placed, *rt, world)) continue;
        // A dark layer with a window lets the pointer through the window.
        if (auto* image = componentCast<Image>(c.get()))
            if (auto* window = image->cutout.get(); window && window->containsWorldPoint(world)) continue;
        return true;
    }
    return false;
}

struct Hit {
    GameObject* object = nullptr;
    int order = 0;
};

// Walks the tree in drawing order; a later candidate of the same or a higher canvas order lies on top.
// `parent` (null for a root) is carried down rather than worked out again for every element.
void collectHits(GameObject& o, const Placed* parent, int order, glm::vec3 world, Hit& best) {
    if (!o.activeSelf() || blocksPointer(o)) return;
    auto* canvas = o.GetComponent<Canvas>();
    const bool rootCanvas = canvas && canvas->isRoot();
    if (rootCanvas) order = canvas->sortingOrder;
    const glm::mat4 local = o.transform().localMatrix();
    const RectTransform* rt = o.GetComponent<RectTransform>();
    Rect rect;
    if (rt) {
        // The parent's size as RectTransform::parentSize() finds it.
        const bool rectParent = parent && parent->rectTransform;
        rect = rt->rect(rootCanvas ? canvas->size() : rectParent ? parent->rect.size() : glm::vec2(0.0f));
    }
    const Placed placed{parent ? parent->toWorld * local : local, rt, rect};
    if (catchesPoint(o, placed, world) && (!best.object || order >= best.order)) best = {&o, order};
    for (auto& child : o.transform().children())
        if (auto* c = child.get()) collectHits(*c, &placed, order, world, best);
}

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

GameObject* nearestDragHandler(GameObject* o) {
    for (; o; o = o->transform().parent().get())
        if (handles<IBeginDragHandler>(*o) || handles<IDragHandler>(*o) || handles<IEndDragHandler>(*o)) return o;
    return nullptr;
}

// Calls the handler on every enabled component of the (still live, active) object that implements it.
template <class H>
void send(const Ref<GameObject>& target, void (H::*method)(PointerEventData&), PointerEventData& data) {
    GameObject* o = target.get();
    if (!o || !o->activeInHierarchy()) return;
    std::vector<Ref<Component>> receivers;
    for (auto& c : o->components())
        if (!c->isDestroyed() && componentCast<H>(c.get())) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        H* h = componentCast<H>(c);
        guarded("A pointer handler", [&] { (h->*method)(data); });
    }
}

std::vector<Ref<GameObject>> chainOf(GameObject* o) {
    std::vector<Ref<GameObject>> chain;
    for (; o; o = o->transform().parent().get()) chain.emplace_back(o);
    return chain;
}

}  // namespace

Ref<GameObject> PointerDispatcher::hitTest(Scene& scene, glm::vec2 screen, const Camera& camera) {
    glm::vec3 world = camera.ScreenToWorldPoint({screen, 0.0f});
    Hit best;
    for (auto& root : scene.roots())
        if (auto* o = root.get()) collectHits(*o, nullptr, 0, world, best);
    return Ref<GameObject>(best.object);
}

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
    std::erase_if(hovered_, [](const Ref<GameObject>& r) { return !r; });
    if (!hovered_.empty() && hovered_.front() == target) return;
    if (hovered_.empty() && !target) return;
    auto chain = chainOf(target);
    auto shared = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    auto old = std::move(hovered_);
    hovered_ = chain;
    for (auto& o : old) {
        if (shared(chain, o)) break;
        send(o, &IPointerExitHandler::OnPointerExit, data_);
    }
    for (auto& o : chain) {
        if (shared(old, o)) break;
        send(o, &IPointerEnterHandler::OnPointerEnter, data_);
    }
}

void PointerDispatcher::press(Scene& scene, const Touch& touch, const Camera& camera) {
    reset();
    down_ = true;
    data_.position = data_.pressPosition = touch.position;
    GameObject* hit = hitTest(scene, touch.position, camera).get();
    data_.pointerEnter = hit;
    moveHover(hit);
    pressed_ = nearestHandler<IPointerDownHandler>(hit);
    clickTarget_ = nearestHandler<IPointerClickHandler>(hit);
    clickEligible_ = true;
    dragged_ = nearestDragHandler(hit);
    data_.pointerDrag = dragged_;
    send(pressed_, &IPointerDownHandler::OnPointerDown, data_);
}

void PointerDispatcher::hold(Scene& scene, const Touch& touch, const Camera& camera) {
    GameObject* hit = hitTest(scene, touch.position, camera).get();
    data_.pointerEnter = hit;
    moveHover(hit);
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
    if (data_.dragging && touch.phase == TouchPhase::Moved) send(dragged_, &IDragHandler::OnDrag, data_);
}

void PointerDispatcher::release(Scene& scene, const Touch& touch, const Camera& camera) {
    bool ended = touch.phase == TouchPhase::Ended;
    GameObject* hit = hitTest(scene, touch.position, camera).get();
    data_.pointerEnter = hit;
    send(pressed_, &IPointerUpHandler::OnPointerUp, data_);
    if (ended && clickEligible_ && clickTarget_ && nearestHandler<IPointerClickHandler>(hit) == clickTarget_.get())
        send(clickTarget_, &IPointerClickHandler::OnPointerClick, data_);
    if (data_.dragging) {
        if (ended) {
            // Looked up again: the release and click handlers may have changed what lies under the finger.
            GameObject* under = hitTest(scene, touch.position, camera).get();
            send(Ref<GameObject>(nearestHandler<IDropHandler>(under)), &IDropHandler::OnDrop, data_);
        }
        send(dragged_, &IEndDragHandler::OnEndDrag, data_);
    }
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
            gone.position = data_.position;
            release(scene, gone, camera);
        }
        return;
    }
    const Touch& touch = input.GetTouch(0);
    data_.delta = touch.deltaPosition;
    switch (touch.phase) {
        case TouchPhase::Began:
            if (down_) release(scene, Touch{touch.fingerId, TouchPhase::Canceled, data_.position, {}}, camera);
            press(scene, touch, camera);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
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
