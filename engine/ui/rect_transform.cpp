/*
 * Turns anchors, pivot and size delta into a rectangle around the pivot, a local position and
 * corners in the world. Sizes and anchors are measured against the parent's frame, which is worked
 * out afresh on each request: the parent is asked for its rectangle, and so on up to an element
 * without a rect parent. The position is stored just as the transform's local position, and
 * anchored positions are converted through the anchors' reference point.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {

const RectTransform* parentRectTransform(const RectTransform& rt) {
    auto parent = rt.transform().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// Bottom-left, top-left, top-right, bottom-right of `r` through the matrix `m`.
std::array<glm::vec3, 4> cornersOf(const Rect& r, const glm::mat4& m) {
    auto at = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.min.x, r.min.y), at(r.min.x, r.max.y), at(r.max.x, r.max.y), at(r.max.x, r.min.y)};
}

}  // namespace

// A root canvas overrides any parent rectangle; a nested canvas is still measured against its
// parent's.
glm::vec2 RectTransform::parentSizeOf(const Canvas* ownCanvas, const Rect* parentRect) {
    if (ownCanvas && ownCanvas->isRoot()) return ownCanvas->size();
    return parentRect ? parentRect->size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::parentSize() const { return parentFrame().size; }

Rect RectTransform::rect() const { return rect(parentSize()); }

// With a parent 200 wide, anchors 0 to 1, size delta -20 and pivot 0.5, the width is 180 and x
// runs from -90 to 90.
Rect RectTransform::rect(glm::vec2 parentSize) const {
    glm::vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    Rect r;
    r.min = -pivot * size;
    r.max = r.min + size;
    return r;
}

RectTransform::ParentFrame RectTransform::parentFrame() const {
    const Canvas* canvas = GetComponent<Canvas>();
    const RectTransform* parent = parentRectTransform(*this);
    const Rect parentRect = parent ? parent->rect() : Rect{};
    const glm::vec2 size = parentSizeOf(canvas, parent ? &parentRect : nullptr);
    // A canvas or a free element is centred on its parent's origin.
    return {size, parent && !canvas ? parentRect.min : -0.5f * size};
}

// The pivot picks the point within the anchored span: parent from -100 to 100, anchors 0.25 to
// 0.75 and pivot 0 give -100 + 200 * 0.25 = -50.
glm::vec2 RectTransform::anchorReference(const ParentFrame& frame) const {
    return frame.min + frame.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition) - anchorReference(parentFrame());
}

void RectTransform::setAnchoredPosition(glm::vec2 p) { placeAt(parentFrame(), p); }

void RectTransform::placeAt(const ParentFrame& frame, glm::vec2 anchored) {
    const glm::vec2 local = anchorReference(frame) + anchored;
    transform().localPosition.x = local.x;
    transform().localPosition.y = local.y;
}

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    // The parent does not change with the anchors: its frame serves both ends.
    const ParentFrame frame = parentFrame();
    // Must be read while the old anchors still stand, because the reference point moves with them.
    // At local 10 and reference 0, moving to a reference of -100 leaves the element at local -90.
    const glm::vec2 kept = glm::vec2(transform().localPosition) - anchorReference(frame);
    anchorMin = min;
    anchorMax = max;
    placeAt(frame, kept);
}

void RectTransform::stretch(glm::vec4 insets) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    glm::vec2 lowInset{insets.x, insets.y};
    glm::vec2 highInset{insets.z, insets.w};
    // In a parent 200 wide, insets of 10 left and 30 right give a delta of -40, so a width of 160.
    // With pivot 0.5 the anchored x is 10 - 20 = -10, and the element spans -90 to 70. The anchors
    // are set first because placing reads them.
    sizeDelta = -(lowInset + highInset);
    setAnchoredPosition(lowInset + pivot * sizeDelta);
}

void RectTransform::setSize(glm::vec2 size) { sizeDelta = size - parentSize() * (anchorMax - anchorMin); }

std::array<glm::vec3, 4> RectTransform::worldCorners() const { return worldCorners(transform().localToWorld()); }

std::array<glm::vec3, 4> RectTransform::worldCorners(const glm::mat4& m) const { return cornersOf(rect(), m); }

bool RectTransform::containsWorldPoint(glm::vec3 world) const {
    return containsWorldPoint(world, transform().localToWorld());
}

bool RectTransform::containsWorldPoint(glm::vec3 world, const glm::mat4& localToWorld) const {
    return containsWorldPoint(world, localToWorld, rect());
}

bool RectTransform::containsWorldPoint(glm::vec3 world, const glm::mat4& localToWorld, const Rect& rect) {
    // The rectangle in the world is a parallelogram: solve p = c0 + a·right + b·up for a and b.
    auto c = cornersOf(rect, localToWorld);
    glm::vec2 origin{c[0]};
    glm::vec2 right = glm::vec2(c[3]) - origin;
    glm::vec2 up = glm::vec2(c[1]) - origin;
    glm::vec2 p = glm::vec2(world) - origin;
    float det = right.x * up.y - right.y * up.x;
    // A zero determinant means the rectangle has no area in the xy plane, so there is nothing to
    // hit and the divisions below would fail. A mirrored rectangle has a negative one and still
    // works.
    if (det == 0.0f) return false;
    float a = (p.x * up.y - p.y * up.x) / det;
    float b = (right.x * p.y - right.y * p.x) / det;
    return a >= 0.0f && a <= 1.0f && b >= 0.0f && b <= 1.0f;
}

}  // namespace eng
