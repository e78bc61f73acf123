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

#include <deque>
#include <vector>

namespace eng {

class Scene;
class GameObject;
class Canvas;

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

    // The draws of the last frame (for measuring the renderer against a bare SDL2 program).
    const FrameDraws& lastDraws() const { return draws_; }

private:
    void drawCanvases();
    void renderAhead();
    // The pieces a named text will be drawn as, named to the text cache.
    struct NamedText;
    void layOutAhead(const NamedText& named);
    void drawTree(const GameObject& object, float alpha);
    void drawImage(const Image& image, float alpha);
    void drawText(const Text& text, float alpha);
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
};

}  // namespace eng
