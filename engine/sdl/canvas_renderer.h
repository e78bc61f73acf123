#pragma once
#include "engine/core/ref.h"
#include "engine/sdl/sprite_cache.h"
#include "engine/sdl/text_cache.h"
#include "engine/ui/camera.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/services/text_preload.h"
#include "engine/ui/text_layout_cache.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace eng {

class Scene;
class GameObject;
class Canvas;
class CanvasGroup;
class Transform;
class Graphic;

// A rectangle as it lands on the screen: centre and size in renderer pixels (y down), turned by `angle`
// degrees clockwise, mirrored when the element is flipped.
struct ScreenQuad {
    glm::vec2 center{0};
    glm::vec2 size{0};
    float angle = 0;
    bool mirrored = false;
    SDL_FRect bounds() const;  // the axis-aligned box around it
};

// One textured quad of a frame: the texture and the size it lands at, in pixels.
struct TexturedDraw {
    SDL_Texture* texture = nullptr;
    glm::vec2 size{0};
};

// What one frame drew: its textured quads in order and its plain filled shapes.
struct FrameDraws {
    std::vector<TexturedDraw> textured;
    int fills = 0;
};

// Draws the user interface of a scene: every root canvas by sortingOrder, each in hierarchy order (later
// siblings on top), skipping hidden objects and switched-off graphics, with input-group alpha applied
// down the tree. Texts named ahead are laid out and rendered after a frame is drawn, within a small
// budget a frame.
class CanvasRenderer : public TextPreload {
public:
    CanvasRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts, const TextMetrics& metrics)
        : renderer_(renderer), sprites_(sprites), texts_(texts), metrics_(metrics), layouts_(metrics) {}

    void preload(const Text& label, const std::string& shown, bool bold, const GameObject& root,
                 const GameObject& parent, float scale) override;
    // The time a frame gives to texts named ahead; at least one is rendered each frame while some wait.
    void setAheadBudget(double seconds) { aheadBudget_ = seconds; }
    size_t namedAheadCount() const { return named_.size() + texts_.namedAheadCount(); }

    // Draws into the current viewport, which shows the camera's screen (camera.screenSize pixels), over
    // a fill of `backdrop`. A frame that meets pictures not rasterised yet is drawn again once they are.
    void draw(Scene& scene, const Camera& camera);

    Color backdrop{0, 0, 0, 1};

    // Where a rectangle of an element (in its local units) lands on the screen.
    ScreenQuad place(const RectTransform& rt, const Rect& local) const;
    // The same through the element's localToWorld(), for a caller placing several rectangles of one element.
    ScreenQuad place(const glm::mat4& localToWorld, const Rect& local) const;

    // The draws of the last frame (for measuring the renderer against a bare SDL2 program).
    const FrameDraws& lastDraws() const { return draws_; }

private:
    void drawCanvases();
    void renderAhead();
    // The pieces a named text will be drawn as, named to the text cache.
    struct NamedText;
    void layOutAhead(const NamedText& named);
    // The objects a root canvas draws, in drawing order: made once per structure version of the scene.
    struct CanvasNodes {
        const Canvas* canvas;
        uint32_t begin, end;  // in `nodes_`
    };
    CanvasNodes nodesOf(const Canvas& canvas);
    void addNode(const GameObject& object, int parent);
    void drawNodes(const CanvasNodes& nodes, float alpha);
    // An element's graphics, given its localToWorld() and its rectangle, worked out by the caller.
    void drawImage(const Image& image, SpriteCache::Found& found, const glm::mat4& toWorld, Rect r, float alpha);
    void drawText(const Text& text, const glm::mat4& toWorld, const Rect& r, float alpha);
    void fillQuad(const ScreenQuad& q, Color c);
    void fillBox(const SDL_FRect& box, Color c);
    // The layer `out` with the hole `in` (screen pixels): four boxes around it, and with a radius or a
    // feather, the rounded corners and the fading rim drawn as triangles between them.
    void fillAroundWindow(const SDL_FRect& out, const SDL_FRect& in, float radius, float feather, Color c);

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    TextCache& texts_;
    const TextMetrics& metrics_;
    TextLayoutCache layouts_;
    struct NamedText {
        Ref<const Text> label;
        std::string shown;
        bool bold = false;
        Ref<const GameObject> root, parent;
        float scale = 1;
    };
    std::deque<NamedText> named_;
    double aheadBudget_ = 0.0005;
    const Camera* camera_ = nullptr;
    float textScale_ = 1.0f;  // of the root canvas being drawn
    FrameDraws draws_;
    std::vector<const Canvas*> canvases_;  // this frame's root canvases, in drawing order

    // The scene's tree under its root canvases, flattened: only shown objects are in it (showing or hiding
    // one changes the structure), with their input groups and their images and texts; subtrees with
    // nothing to draw are left out. Everything that can change without a structure change (places, sizes,
    // colours, pictures, texts, group alpha, the switches of graphics and groups, canvas order) is read on
    // every frame: only the walk over the objects and their components is kept.
    struct Node {
        int parent = -1;    // index of the parent's node, -1 for a root canvas's own
        uint32_t end = 0;   // one past the last node of the subtree
        const Transform* transform = nullptr;
        const RectTransform* rectTransform = nullptr;  // the object's first, null when it is no element
        const Canvas* canvas = nullptr;                // the object's first
        uint32_t firstGroup = 0, groups = 0;           // in `groups_`
        uint32_t firstGraphic = 0, graphics = 0;       // in `graphics_`
    };
    struct NodeGraphic {
        const Graphic* graphic;
        const Image* image;  // one of these two is the same component
        const Text* text;
        SpriteCache::Found found;  // the image's texture on the last frame
    };
    // A node's values on this frame: its input groups' alpha down the tree, its localToWorld() and its
    // rectangle.
    struct NodeFrame {
        float alpha = 1;
        glm::mat4 toWorld{1.0f};
        Rect rect;
    };
    uint64_t nodesVersion_ = 0;
    std::vector<CanvasNodes> canvasNodes_;  // the root canvases flattened so far in this version
    std::vector<Node> nodes_;
    std::vector<const CanvasGroup*> groups_;
    std::vector<NodeGraphic> graphics_;
    std::vector<NodeFrame> frames_;  // by node
};

}  // namespace eng
