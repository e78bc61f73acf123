#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <array>

namespace eng {

class Canvas;

// An axis-aligned rectangle in local canvas units.
struct Rect {
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Grown about its centre to at least `least` on each axis (never shrunk).
    Rect grownToAtLeast(glm::vec2 least) const {
        const glm::vec2 half = glm::max(size(), least) * 0.5f;
        return {center() - half, center() + half};
    }
};

// The rectangle of a user-interface element. Anchors are fractions of the parent's rectangle; the size is
// the anchored span plus `sizeDelta`; `pivot` is the fraction of the own rectangle that sits on the
// transform's position. The transform's local position is the truth; the anchored position (the pivot's
// offset from the anchors' reference point) is derived from it.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    // The element's rectangle around its pivot, in its own local units.
    Rect rect() const;
    // The same, given the parentSize() when the caller already has it (a walk down the tree carries it).
    Rect rect(glm::vec2 parentSize) const;
    // The parent's size (the canvas size for a canvas root; zero when there is no rect parent, so a free
    // element is `sizeDelta` large).
    glm::vec2 parentSize() const;
    // The same rule for a caller that has the pieces: the element's first canvas (or null) and the parent
    // element's rectangle (null when the parent is no element).
    static glm::vec2 parentSizeOf(const Canvas* ownCanvas, const Rect* parentRect);

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);
    // Changes the anchors while keeping the anchored position.
    void setAnchors(glm::vec2 min, glm::vec2 max);
    // Stretches over the whole parent with the given insets (left, bottom, right, top).
    void stretch(glm::vec4 insets = glm::vec4(0));
    void setSize(glm::vec2 size);  // the size when both anchors coincide

    // The four corners in world units: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> worldCorners() const;
    // The same, given the transform's localToWorld() when the caller already has it.
    std::array<glm::vec3, 4> worldCorners(const glm::mat4& localToWorld) const;
    // True when the world point (z ignored) lies inside the element's rectangle.
    bool containsWorldPoint(glm::vec3 world) const;
    bool containsWorldPoint(glm::vec3 world, const glm::mat4& localToWorld) const;
    // The same for a rectangle worked out already: `rect` in the local units of `localToWorld`.
    static bool containsWorldPoint(glm::vec3 world, const glm::mat4& localToWorld, const Rect& rect);

private:
    // What the anchors measure against: the parent's size and its rectangle's low corner, in the parent's
    // local units.
    struct ParentFrame {
        glm::vec2 size;
        glm::vec2 min;
    };
    ParentFrame parentFrame() const;
    glm::vec2 anchorReference(const ParentFrame& frame) const;  // the anchors' reference point
    void placeAt(const ParentFrame& frame, glm::vec2 anchored);  // sets the anchored position
};

}  // namespace eng
