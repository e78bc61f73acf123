/*
 * Finds what lies under a point by one pass over a flattened scene tree. The nodes lie parent
 * first, children after, and each knows where its subtree ends, so a blocked branch is skipped
 * with one jump. The arrays hold plain pointers into the scene and are valid only for the scene
 * and structure version they were built from, which hitTest compares before it reads them. Places
 * in the world are kept for a single look-up, marked by the walk_ counter.
 */
#include "engine/input/pointer_targets.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace eng {

void PointerTargets::rebuild(Scene& scene) {
    nodes_.clear();
    blockers_.clear();
    graphics_.clear();
    for (auto& root : scene.roots())
        if (auto* o = root.get()) add(*o, -1);
    // Sized once the tree is complete, one entry per node. A fresh entry has walk 0, and hitTest
    // raises walk_ before it asks for a place, so no fresh entry passes for a current one.
    placed_.assign(nodes_.size(), Placed{});
    orders_.assign(nodes_.size(), 0);
    scene_ = &scene;
    version_ = scene.structureVersion();
}

void PointerTargets::add(GameObject& o, int parent) {
    // Showing or hiding an object changes the structure: a hidden subtree stays out until then.
    if (!o.activeSelf()) return;
    // The sizes before this object are what the trimming at the end goes back to.
    const size_t at = nodes_.size(), blockersBefore = blockers_.size(), graphicsBefore = graphics_.size();
    Node n;
    n.object = &o;
    n.parent = parent;
    n.firstBlocker = uint32_t(blockersBefore);
    n.firstGraphic = uint32_t(graphicsBefore);
    // Inherited from the parent, so an icon deep inside a button still counts as part of a
    // control.
    n.control = parent >= 0 && nodes_[size_t(parent)].control;
    for (auto& c : o.components()) {
        if (c->isDestroyed()) continue;
        if (auto* b = componentCast<Button>(c.get())) {
            if (!n.button) n.button = b;
            n.control = true;
        } else if (auto* g = componentCast<Graphic>(c.get())) {
            graphics_.push_back({g, componentCast<Image>(c.get())});
        } else if (auto* rt = componentCast<RectTransform>(c.get())) {
            if (!n.rectTransform) n.rectTransform = rt;
        } else if (auto* canvas = componentCast<Canvas>(c.get())) {
            if (!n.canvas) n.canvas = canvas;
            // Every canvas of the object can block, though the node itself remembers only the
            // first.
            blockers_.push_back({nullptr, canvas});
        } else if (auto* group = componentCast<CanvasGroup>(c.get())) {
            blockers_.push_back({group, nullptr});
        }
    }
    // A graphic catches the pointer over its element's rectangle: without one it never does.
    if (!n.rectTransform) graphics_.resize(graphicsBefore);
    n.graphics = uint32_t(graphics_.size() - graphicsBefore);
    n.blockers = uint32_t(blockers_.size() - blockersBefore);
    n.rootCanvas = n.canvas && n.canvas->isRoot();
    // Added before its children, so a parent's index is always lower than theirs; the walk in
    // hitTest needs the parent's order to be there first.
    nodes_.push_back(n);
    for (auto& child : o.transform().children())
        if (auto* c = child.get()) add(*c, int(at));
    // The children have already added their graphics, so an unchanged count speaks for the whole
    // subtree.
    if (graphics_.size() == graphicsBefore) {
        // Nothing in this subtree can catch the pointer.
        nodes_.resize(at);
        blockers_.resize(blockersBefore);
        return;
    }
    // Written through the index, because adding children may have moved the array. A node at 4
    // with three nodes below it gets the end 8.
    nodes_[at].end = uint32_t(nodes_.size());
}

// One blocker is enough. The two kinds differ when switched off: a disabled group blocks nothing,
// while a disabled canvas blocks its whole subtree.
bool PointerTargets::blocked(const Node& n) const {
    for (uint32_t k = n.firstBlocker; k < n.firstBlocker + n.blockers; ++k) {
        const Blocker& b = blockers_[k];
        if (b.group && b.group->enabled() && !b.group->blocksRaycasts) return true;
        if (b.canvas && (!b.canvas->enabled() || !b.canvas->pointerInput)) return true;
    }
    return false;
}

// Works up through the parents until it meets one already placed in this look-up or a root, so
// siblings share the work done for their ancestors.
const PointerTargets::Placed& PointerTargets::placed(size_t i) {
    Placed& p = placed_[i];
    if (p.walk == walk_) return p;
    const Node& n = nodes_[i];
    const glm::mat4 local = n.object->transform().localMatrix();
    const Placed* parent = n.parent >= 0 ? &placed(size_t(n.parent)) : nullptr;
    p.toWorld = parent ? parent->toWorld * local : local;
    if (n.rectTransform) {
        // The parent's rectangle has a meaning only if the parent has a RectTransform; otherwise
        // null is passed for it.
        const bool rectParent = parent && nodes_[size_t(n.parent)].rectTransform;
        p.rect = n.rectTransform->rect(RectTransform::parentSizeOf(n.canvas, rectParent ? &parent->rect : nullptr));
    }
    p.walk = walk_;
    return p;
}

namespace {

// The distance in the world's plane from `world` to the rectangle `rect` placed by `localToWorld`.
float distanceTo(glm::vec3 world, const glm::mat4& localToWorld, const Rect& rect) {
    // The rectangle's minimum corner and its two edges as seen in the world's xy plane; z is
    // dropped.
    const glm::vec2 origin(localToWorld * glm::vec4(rect.min.x, rect.min.y, 0, 1));
    const glm::vec2 right = glm::vec2(localToWorld * glm::vec4(rect.max.x, rect.min.y, 0, 1)) - origin;
    const glm::vec2 up = glm::vec2(localToWorld * glm::vec4(rect.min.x, rect.max.y, 0, 1)) - origin;
    const glm::vec2 p = glm::vec2(world) - origin;
    const float det = right.x * up.y - right.y * up.x;
    // The edges span no area, so the division below is impossible; the distance to the corner
    // stands in.
    if (det == 0.0f) return glm::length(p);
    // Solves p = a * right + b * up and holds both shares within the rectangle. For a 4 by 2
    // rectangle at the origin and the point (6, 1), a is 1.5, held to 1, and b is 0.5, which
    // leaves a distance of 2.
    const float a = glm::clamp((p.x * up.y - p.y * up.x) / det, 0.0f, 1.0f);
    const float b = glm::clamp((right.x * p.y - right.y * p.x) / det, 0.0f, 1.0f);
    return glm::length(p - a * right - b * up);
}

}  // namespace

PointerTargets::Catch PointerTargets::catches(size_t i, glm::vec3 world) {
    const Node& n = nodes_[i];
    bool catching = false;  // a graphic of the node takes the pointer at all
    for (uint32_t k = n.firstGraphic; k < n.firstGraphic + n.graphics; ++k) {
        const GraphicEntry& e = graphics_[k];
        if (!e.graphic->enabled() || !e.graphic->raycastTarget) continue;
        catching = true;
        const Placed& p = placed(i);
        if (!RectTransform::containsWorldPoint(world, p.toWorld, p.rect)) continue;
        // A dark layer with a window lets the pointer through the window.
        if (e.image)
            if (auto* window = e.image->cutout.get(); window && window->containsWorldPoint(world)) continue;
        return {Catch::Own};
    }
    // The extension belongs to a button whose own graphic takes the pointer: with its graphics
    // disabled or not raycast targets, it has none.
    if (!catching || !n.button || !n.button->enabled()) return {};
    const glm::vec2 least = n.button->minHitSize;
    const Placed& p = placed(i);
    // A rectangle already large enough both ways has no extension. With a minimum of 80 by 80, one
    // of 100 by 90 stops here and one of 60 by 100 goes on.
    if (least.x <= p.rect.size().x && least.y <= p.rect.size().y) return {};
    if (!RectTransform::containsWorldPoint(world, p.toWorld, p.rect.grownToAtLeast(least))) return {};
    return {Catch::Extension, distanceTo(world, p.toWorld, p.rect)};
}

Ref<GameObject> PointerTargets::hitTest(Scene& scene, glm::vec3 world) {
    if (&scene != scene_ || scene.structureVersion() != version_) rebuild(scene);
    ++walk_;
    // Drawing order: a later candidate of the same or a higher canvas order lies on top.
    GameObject* best = nullptr;
    int bestOrder = 0;
    Catch bestCatch;
    bool bestControl = false;
    for (size_t i = 0; i < nodes_.size();) {
        const Node& n = nodes_[i];
        if (blocked(n)) {
            // The jump leaves orders_ unset for the skipped nodes, which is harmless because only
            // their own descendants would read it.
            i = n.end;
            continue;
        }
        // A root canvas brings its own order, other nodes take their parent's, and anything
        // outside a canvas counts as 0.
        const int order = n.rootCanvas ? n.canvas->sortingOrder : n.parent >= 0 ? orders_[size_t(n.parent)] : 0;
        orders_[i] = order;
        const Catch c = catches(i, world);
        bool wins = c.kind != Catch::None && (!best || order >= bestOrder);
        // An extension never takes the point from a control hit on its own rectangle, but does
        // take it from a plain picture. Between two extensions the nearer wins: at 3 units from
        // the first button and 5 from the second, the first keeps it. An equal distance goes to
        // the later one.
        if (wins && c.kind == Catch::Extension && best) {
            if (bestCatch.kind == Catch::Own) wins = !bestControl;
            else wins = c.distance <= bestCatch.distance;
        }
        if (wins) {
            best = n.object;
            bestOrder = order;
            bestCatch = c;
            bestControl = n.control;
        }
        ++i;
    }
    return Ref<GameObject>(best);
}

}  // namespace eng
