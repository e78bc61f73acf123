#pragma once
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace eng {

class Scene;
class GameObject;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class Button;

// What the pointer can reach in a scene, walked in drawing order to find the topmost element under a
// point. The scene's tree is flattened once per structure version (shown objects, their canvases, input
// groups, rectangles and graphics; subtrees without a graphic are left out). Everything that can change
// without a structure change (places, sizes, the switches of graphics, groups and canvases) is read at
// every look-up, and a place in the world is worked out only for an element whose graphic could catch
// the point, and for its ancestors.
class PointerTargets {
public:
    // The topmost element at the world point that catches pointer input, or none.
    Ref<GameObject> hitTest(Scene& scene, glm::vec3 world);

private:
    struct Node {
        GameObject* object = nullptr;
        int parent = -1;      // index of the parent's node, -1 for a root
        uint32_t end = 0;     // one past the last node of the subtree
        Canvas* canvas = nullptr;  // the object's first canvas
        bool rootCanvas = false;
        const RectTransform* rectTransform = nullptr;  // the object's first
        const Button* button = nullptr;  // the object's first
        bool control = false;            // the object or an ancestor holds a button
        uint32_t firstBlocker = 0, blockers = 0;  // in `blockers_`
        uint32_t firstGraphic = 0, graphics = 0;  // in `graphics_`
    };
    struct Placed {
        uint64_t walk = 0;  // the look-up the values below belong to
        glm::mat4 toWorld;
        Rect rect;
    };

    void rebuild(Scene& scene);
    void add(GameObject& o, int parent);
    bool blocked(const Node& n) const;
    // How a node catches a world point: not at all, over its own rectangle, or in its button's extension
    // (with the distance from the point to the rectangle, in world units).
    struct Catch {
        enum Kind { None, Own, Extension } kind = None;
        float distance = 0;
    };
    Catch catches(size_t i, glm::vec3 world);
    // The node's localToWorld() and rectangle in this look-up, worked out on first need.
    const Placed& placed(size_t i);

    const Scene* scene_ = nullptr;
    uint64_t version_ = 0;
    std::vector<Node> nodes_;
    // A canvas or an input group of an object: either can keep the pointer out of its subtree.
    struct Blocker {
        const CanvasGroup* group;
        const Canvas* canvas;
    };
    std::vector<Blocker> blockers_;
    struct GraphicEntry {
        const Graphic* graphic;
        const Image* image;  // the same component when it is an image
    };
    std::vector<GraphicEntry> graphics_;
    std::vector<Placed> placed_;  // by node
    std::vector<int> orders_;     // by node: the sorting order of the canvas it draws on
    uint64_t walk_ = 0;
};

}  // namespace eng
