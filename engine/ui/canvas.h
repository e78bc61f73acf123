#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace eng {

class Camera;
class Scene;

// The root of a tree of user-interface elements. The canvas is `referenceResolution.x` units wide and as
// tall as the screen's aspect makes it; it is scaled so that its height spans the camera's view (10 world
// units), so layout sizes are canvas units and world distances are world units.
// A nested canvas groups elements for the pointer switch and draw order; it is not scaled again.
class Canvas : public Component {
public:
    // The screen layouts are drawn for: a 1080x1920 phone.
    static constexpr glm::vec2 kDefaultReferenceResolution{1080, 1920};
    glm::vec2 referenceResolution = kDefaultReferenceResolution;
    int sortingOrder = 0;  // root canvases draw in increasing order; the higher one is hit first
    // The pointer-input switch: when off, nothing on this canvas is seen by the pointer, drops included.
    bool pointerInput = true;
    // How much larger its labels are drawn than their own size (the player's text size), on a root canvas;
    // each grows only as far as its rectangle holds its text (layoutText).
    float textScale = 1.0f;

    // Called by the presentation layer when the screen is known: sizes and scales the canvas root.
    void fitTo(glm::vec2 canvasSize, float worldHeight);
    glm::vec2 size() const { return size_; }
    // No ancestor holds a canvas. Asked for every element every frame, so it is remembered until the
    // scene's structure changes.
    bool isRoot() const;

private:
    glm::vec2 size_{1080, 1920};
    mutable uint64_t rootKnownAt_ = 0;  // the scene's structure version isRoot was worked out at
    mutable bool root_ = false;
};

// Fits every root canvas of the scene to the camera's screen: `referenceResolution.x` wide, as tall as the
// screen's aspect makes it, scaled to the camera's view and centred on the camera (x, y).
void fitCanvases(Scene& scene, const Camera& camera);

}  // namespace eng
