/*
 * Works out which pictures a scene's layout draws first and at what pixel size. picturesAtStart
 * picks a layout by scene index, layoutPictures turns the screen into canvas units, and collect
 * walks each node tree, appending to one shared list. Nothing is deduplicated, so a picture used
 * by two nodes appears twice.
 */
#include "game/scenes/pictures_at_start.h"

#include "engine/ui/canvas.h"
#include "game/scenes/match_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/shell/cover_fit.h"

#include <cmath>

namespace game {
namespace {

constexpr float kCanvasWidth = eng::Canvas::kDefaultReferenceResolution.x;  // the game's canvases keep the engine's

// A node of `size` canvas units (as the layout builder dresses it), drawn at `scale`, and its children.
void collect(const LayoutNode& node, glm::vec2 size, float scale, float pixelsPerUnit, bool warden,
             std::vector<PictureAtSize>& out) {
    // An empty imageWarden falls back to the common picture.
    const std::string& image = warden && !node.imageWarden.empty() ? node.imageWarden : node.image;
    if (!image.empty() && (!node.color || node.color->a > 0.0f))
        out.emplace_back(image, glm::ivec2(glm::ceil(size * scale * pixelsPerUnit)));
    // A transparent node still has its children walked, while a hidden child drops its whole
    // subtree.
    for (const LayoutNode& child : node.children) {
        if (child.hidden) continue;
        glm::vec2 childSize = child.stretch ? size : child.size;
        // Cover wins over stretch: a 1080x1920 picture on a 1080x2400 canvas grows by 1.25 to
        // 1350x2400, which a 540-pixel-wide screen draws at 675x1200.
        if (child.cover) childSize = CoverFit::covering(child.size, size);
        collect(child, childSize, scale * child.scale, pixelsPerUnit, warden, out);
    }
}

}  // namespace

std::vector<PictureAtSize> layoutPictures(const Layout& layout, bool warden, glm::vec2 screen) {
    std::vector<PictureAtSize> out;
    // An empty screen would make the next lines divide by zero.
    if (screen.x <= 0 || screen.y <= 0) return out;
    const float pixelsPerUnit = screen.x / kCanvasWidth;
    const glm::vec2 canvas(kCanvasWidth, kCanvasWidth * screen.y / screen.x);
    // A root canvas takes the screen's shape (eng::fitCanvases).
    for (const LayoutCanvas& c : layout.canvases)
        if (!c.root.hidden) collect(c.root, canvas, 1.0f, pixelsPerUnit, warden, out);
    return out;
}

std::vector<PictureAtSize> picturesAtStart(const GameContent& content, int sceneIndex, glm::vec2 screen) {
    if (sceneIndex == kMenuSceneIndex) return layoutPictures(content.menu.layout, false, screen);
    if (sceneIndex == kPrisonerSceneIndex || sceneIndex == kWardenSceneIndex)
        return layoutPictures(content.matchLayout, sceneIndex == kWardenSceneIndex, screen);
    return {};
}

}  // namespace game
