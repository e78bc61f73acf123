/*
 * Draws the scene's root canvases with SDL, lowest sorting order first. Each canvas tree is
 * flattened once into nodes_, groups_ and graphics_, which refer to one another by index and are
 * thrown away together when the structure version changes. Every pass then walks the nodes parent
 * first and carries opacity, matrix and rectangle down through frames_. Pictures, text pieces and
 * layouts come from caches that are told once per frame that the frame is over. The camera is
 * known only while draw runs, and place and layOutAhead depend on it.
 */
#include "engine/sdl/canvas_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Fits a rectangle of the picture's aspect inside `r`, centred.
Rect fitAspect(const Rect& r, glm::vec2 natural) {
    glm::vec2 size = r.size();
    // Without a real size on either side there is no aspect to work with, and the divisions below
    // would be by zero.
    if (natural.x <= 0 || natural.y <= 0 || size.x <= 0 || size.y <= 0) return r;
    float aspect = natural.x / natural.y;
    // The tighter side decides. A 2:1 picture becomes 200 by 100 in a box of 300 by 100, limited
    // by height, and 100 by 50 in a box of 100 by 100, limited by width.
    glm::vec2 fitted = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
    glm::vec2 c = r.center();
    return {c - fitted * 0.5f, c + fitted * 0.5f};
}

}  // namespace

// The upright box around the turned quad: each half side adds up what both edges reach along that
// axis. A quad of 100 by 20 turned by 90 degrees gives 20 by 100.
SDL_FRect ScreenQuad::bounds() const {
    float a = glm::radians(angle);
    float c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    glm::vec2 half = glm::vec2(size.x * c + size.y * s, size.x * s + size.y * c) * 0.5f;
    return {center.x - half.x, center.y - half.y, half.x * 2, half.y * 2};
}

ScreenQuad CanvasRenderer::place(const RectTransform& rt, const Rect& local) const {
    return place(rt.transform().localToWorld(), local);
}

// Projects three corners and describes the result as a centre, two edge lengths and an angle, the
// form SDL draws turned pictures in. A sheared shape can't be kept in that form: it becomes a
// rectangle with the same edge lengths.
ScreenQuad CanvasRenderer::place(const glm::mat4& localToWorld, const Rect& local) const {
    float height = camera_->screenSize.y;
    auto screen = [&](float x, float y) {
        glm::vec3 s = camera_->WorldToScreenPoint(glm::vec3(localToWorld * glm::vec4(x, y, 0.0f, 1.0f)));
        // The camera counts y upwards and the renderer downwards, so y is turned over here, once
        // for all that is drawn through place.
        return glm::vec2(s.x, height - s.y);
    };
    glm::vec2 bl = screen(local.min.x, local.min.y);
    glm::vec2 br = screen(local.max.x, local.min.y);
    glm::vec2 tl = screen(local.min.x, local.max.y);
    glm::vec2 across = br - bl, up = tl - bl;
    ScreenQuad q;
    // The middle of the diagonal is the centre of the quad, so the fourth corner is never needed.
    q.center = (br + tl) * 0.5f;
    q.size = {glm::length(across), glm::length(up)};
    // With y pointing down a positive angle turns clockwise, as SDL expects it.
    q.angle = glm::degrees(std::atan2(across.y, across.x));
    // Unflipped, "up" on the screen points against the renderer's y; a positive cross product is a mirror.
    q.mirrored = across.x * up.y - across.y * up.x > 0;
    return q;
}

void CanvasRenderer::draw(Scene& scene, const Camera& camera) {
    camera_ = &camera;
    if (scene.structureVersion() != nodesVersion_) {
        // Versions are counted across scenes: another scene's tree never passes for this one's.
        nodesVersion_ = scene.structureVersion();
        // All four go together: canvasNodes_ holds ranges of nodes_, and the nodes hold ranges of
        // the other two.
        canvasNodes_.clear();
        nodes_.clear();
        groups_.clear();
        graphics_.clear();
    }
    // Collected anew for each frame, so a canvas that was enabled, disabled or given another order
    // is drawn accordingly without a rebuild of its nodes.
    canvases_.clear();
    for (const Canvas* c : scene.componentsOfType<Canvas>())
        if (c->gameObject().activeInHierarchy() && c->enabled() && c->isRoot()) canvases_.push_back(c);
    // The stable sort keeps canvases of equal order in the sequence the scene lists them.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    drawCanvases();
    // The second pass finds every picture ready, so a new scene shows whole on its first frame.
    // A frame that had to rasterise pictures (a new scene's first) gives no time to texts named ahead.
    if (sprites_.rasteriseMissing())
        drawCanvases();
    else
        renderAhead();
    // Called after the last pass, so both passes count as one frame for the caches.
    sprites_.endFrame();
    texts_.endFrame();
    layouts_.endFrame();
    // The camera belongs to the caller and may be gone after this call.
    camera_ = nullptr;
}

// Can run twice in a frame, so it starts from nothing: the draw records are emptied and the
// backdrop covers what an earlier pass drew.
void CanvasRenderer::drawCanvases() {
    draws_.textured.clear();
    draws_.fills = 0;
    const SDL_Color back = toSdl(backdrop);
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, back.a);
    // A null rectangle fills the whole render target.
    SDL_RenderFillRect(renderer_, nullptr);
    for (const Canvas* c : canvases_) {
        // A root canvas under a faded input group fades with it.
        float alpha = 1.0f;
        // Starts at the canvas's parent: groups on the canvas object itself are part of its nodes,
        // and counting them here too would fade it twice.
        for (const GameObject* o = c->gameObject().transform().parent().get(); o; o = o->transform().parent().get())
            if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
        textScale_ = c->textScale;
        drawNodes(nodesOf(*c), alpha);
    }
}

// Flattens a canvas at its first drawing after a structure change. A canvas with nothing to draw
// gets an empty range, so it is not searched again either.
CanvasRenderer::CanvasNodes CanvasRenderer::nodesOf(const Canvas& canvas) {
    for (const CanvasNodes& made : canvasNodes_)
        if (made.canvas == &canvas) return made;
    const auto begin = uint32_t(nodes_.size());
    addNode(canvas.gameObject(), -1);
    canvasNodes_.push_back({&canvas, begin, uint32_t(nodes_.size())});
    // Keeps one frame entry per node; drawNodes fills an entry before any child reads it.
    frames_.resize(nodes_.size());
    return canvasNodes_.back();
}

void CanvasRenderer::addNode(const GameObject& object, int parent) {
    // Showing or hiding an object changes the structure: a hidden subtree stays out until then.
    if (!object.activeSelf()) return;
    const size_t at = nodes_.size(), groupsBefore = groups_.size(), graphicsBefore = graphics_.size();
    Node n;
    n.parent = parent;
    n.transform = &object.transform();
    n.rectTransform = object.GetComponent<RectTransform>();
    n.canvas = object.GetComponent<Canvas>();
    n.firstGroup = uint32_t(groupsBefore);
    n.firstGraphic = uint32_t(graphicsBefore);
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        if (auto* g = componentCast<CanvasGroup>(c.get())) groups_.push_back(g);
        // A graphic is drawn over its element's rectangle: without one it never is.
        if (!n.rectTransform) continue;
        if (auto* g = componentCast<Graphic>(c.get())) {
            const Image* image = componentCast<Image>(c.get());
            // Only images and texts get an entry; any other kind of graphic is not drawn here.
            const Text* text = image ? nullptr : componentCast<Text>(c.get());
            if (image || text) graphics_.push_back({g, image, text, {}});
        }
    }
    n.groups = uint32_t(groups_.size() - groupsBefore);
    n.graphics = uint32_t(graphics_.size() - graphicsBefore);
    // The parent goes in before its children, which gives both the drawing order and the certainty
    // that its frame is filled first.
    nodes_.push_back(n);
    for (const auto& child : object.transform().children())
        if (const GameObject* c = child.get()) addNode(*c, int(at));
    // No graphic was added by the object or its children, so there are only nodes and groups to
    // take back.
    if (graphics_.size() == graphicsBefore) {
        // Nothing in this subtree is drawn.
        nodes_.resize(at);
        groups_.resize(groupsBefore);
        return;
    }
    nodes_[at].end = uint32_t(nodes_.size());
}

void CanvasRenderer::drawNodes(const CanvasNodes& nodes, float alpha) {
    // The index moves in the body: by one after a drawn node, or past the whole subtree after an
    // invisible one.
    for (uint32_t i = nodes.begin; i < nodes.end;) {
        const Node& n = nodes_[i];
        NodeFrame& f = frames_[i];
        // Null for the canvas object itself, which starts from the given alpha and looks up its
        // own place in the world.
        const NodeFrame* up = n.parent >= 0 ? &frames_[size_t(n.parent)] : nullptr;
        f.alpha = up ? up->alpha : alpha;
        // Opacities multiply down the tree: a group of 0.5 inside another of 0.5 leaves 0.25.
        for (uint32_t k = n.firstGroup; k < n.firstGroup + n.groups; ++k)
            if (const CanvasGroup* g = groups_[k]; g->enabled()) f.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        // Opacity can only shrink further down, so nothing below can show. The skipped frames keep
        // old values, but only skipped nodes would read them.
        if (f.alpha <= 0.0f) {
            i = n.end;
            continue;
        }
        // The walk down carries the parent's matrix and rectangle, which localToWorld() and rect() would
        // look up or work out again up the tree for every element; the products are the same.
        f.toWorld = up ? up->toWorld * n.transform->localMatrix() : n.transform->localToWorld();
        if (n.rectTransform) {
            const bool rectParent = up && nodes_[size_t(n.parent)].rectTransform;
            f.rect = up ? n.rectTransform->rect(RectTransform::parentSizeOf(n.canvas, rectParent ? &up->rect : nullptr))
                        : n.rectTransform->rect();
        }
        // A node's graphics are drawn before its children are reached, so children lie on top.
        for (uint32_t k = n.firstGraphic; k < n.firstGraphic + n.graphics; ++k) {
            NodeGraphic& e = graphics_[k];
            if (!e.graphic->enabled()) continue;
            if (e.image)
                drawImage(*e.image, e.found, f.toWorld, f.rect, f.alpha);
            else
                drawText(*e.text, f.toWorld, f.rect, f.alpha);
        }
        ++i;
    }
}

// Drawn as two triangles because SDL's rectangle fill can't turn. At angle 0, a quad of 40 by 20
// centred on (100, 50) has the corners (80, 40), (120, 40), (120, 60) and (80, 60).
void CanvasRenderer::fillQuad(const ScreenQuad& q, Color c) {
    SDL_Color col = toSdl(c);
    float a = glm::radians(q.angle);
    glm::vec2 ax = glm::vec2(std::cos(a), std::sin(a)) * (q.size.x * 0.5f);
    glm::vec2 ay = glm::vec2(-std::sin(a), std::cos(a)) * (q.size.y * 0.5f);
    glm::vec2 p[4] = {q.center - ax - ay, q.center + ax - ay, q.center + ax + ay, q.center - ax + ay};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, col, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
    ++draws_.fills;
}

void CanvasRenderer::fillBox(const SDL_FRect& box, Color c) {
    // Empty boxes are neither drawn nor counted; fillAroundWindow relies on this when its window
    // touches an edge of the layer.
    if (box.w <= 0 || box.h <= 0) return;
    SDL_Color col = toSdl(c);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(renderer_, &box);
    ++draws_.fills;
}

void CanvasRenderer::fillAroundWindow(const SDL_FRect& out, const SDL_FRect& in, float radius, float feather,
                                      Color c) {
    // At most half the shorter side, so that neighbouring arcs don't overlap: a window of 100 by
    // 40 with radius 30 gets 20.
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(in.w, in.h));
    feather = std::max(feather, 0.0f);
    if (in.w <= 0.0f || in.h <= 0.0f) {
        fillBox(out, c);
        return;
    }
    // Outside the rim the layer is four plain boxes.
    const SDL_FRect rim{in.x - feather, in.y - feather, in.w + 2.0f * feather, in.h + 2.0f * feather};
    // The rim is held inside the layer, since the boxes are measured from it and must not get
    // negative sizes.
    float left = std::clamp(rim.x, out.x, out.x + out.w), right = std::clamp(rim.x + rim.w, out.x, out.x + out.w);
    float top = std::clamp(rim.y, out.y, out.y + out.h), bottom = std::clamp(rim.y + rim.h, out.y, out.y + out.h);
    // The rim lies wholly outside the layer. With a layer from 0 to 800 and a rim from 820 to 900,
    // both sides are held to 800 and the layer is filled without a window.
    if (left >= right || top >= bottom) {
        fillBox(out, c);
        return;
    }
    // Top and bottom take the full width and the sides only the height between them, so no pixel
    // is covered twice, which would show in a translucent colour. A layer of 800 by 600 with a rim
    // from (300, 200) to (500, 400) gives two boxes of 800 by 200 and two of 300 by 200.
    fillBox({out.x, out.y, out.w, top - out.y}, c);
    fillBox({out.x, bottom, out.w, out.y + out.h - bottom}, c);
    fillBox({out.x, top, left - out.x, bottom - top}, c);
    fillBox({right, top, out.x + out.w - right, bottom - top}, c);
    // With sharp corners and a hard edge the boxes already reach the window.
    if (radius <= 0.0f && feather <= 0.0f) return;

    // Between the window and the rim: around the window's rounded outline (clear) a band to the outline
    // `feather` further out (the layer's colour), and the rim's corners beyond that band in full colour.
    constexpr int kArcSteps = 8;
    const SDL_Color solid = toSdl(c);
    // The same colour with no opacity, so the blend across the band changes only the opacity and
    // doesn't darken.
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    // The centres of the corner arcs, in the same order as rimCorners and the start angles below.
    const glm::vec2 centres[4] = {{in.x + in.w - radius, in.y + radius},
                                  {in.x + in.w - radius, in.y + in.h - radius},
                                  {in.x + radius, in.y + in.h - radius},
                                  {in.x + radius, in.y + radius}};
    const glm::vec2 rimCorners[4] = {{rim.x + rim.w, rim.y}, {rim.x + rim.w, rim.y + rim.h}, {rim.x, rim.y + rim.h},
                                     {rim.x, rim.y}};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(4 * (kArcSteps + 1) * 2 + 4);
    for (int k = 0; k < 4; ++k) {
        // Screen y points down: the corners go top-right, bottom-right, bottom-left, top-left.
        const float start = glm::radians(-90.0f + 90.0f * float(k));
        const int corner = int(v.size());
        v.push_back({{rimCorners[k].x, rimCorners[k].y}, solid, {0, 0}});
        for (int i = 0; i <= kArcSteps; ++i) {
            const float a = start + glm::radians(90.0f) * float(i) / float(kArcSteps);
            const glm::vec2 dir(std::cos(a), std::sin(a));
            const glm::vec2 inner = centres[k] + dir * radius, outer = centres[k] + dir * (radius + feather);
            v.push_back({{inner.x, inner.y}, clear, {0, 0}});
            v.push_back({{outer.x, outer.y}, solid, {0, 0}});
            // Fills the rim's corner as a fan: its corner point, the previous outer point (three
            // from the end) and the one just added.
            if (i > 0) idx.insert(idx.end(), {corner, int(v.size()) - 3, int(v.size()) - 1});
        }
    }
    // The band, each outline point to the next round the window (the last one closes it).
    const int points = 4 * (kArcSteps + 1);
    // A corner takes 19 vertices: its rim point and nine pairs of inner and outer. Point 0 is at
    // index 1, and point 9, the first of the second corner, at 1 + 19 = 20; the outer partner
    // always follows its inner one.
    auto innerAt = [&](int p) { return 1 + (p / (kArcSteps + 1)) * (2 * (kArcSteps + 1) + 1) + 2 * (p % (kArcSteps + 1)); };
    for (int p = 0; p < points; ++p) {
        const int a = innerAt(p), b = innerAt((p + 1) % points);
        // Two triangles per step. The step from one corner's last point to the next corner's first
        // covers the straight side between them.
        idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
    ++draws_.fills;
}

void CanvasRenderer::drawImage(const Image& image, SpriteCache::Found& found, const glm::mat4& toWorld, Rect r,
                               float alpha) {
    Color color = image.color;
    color.a *= alpha;
    if (color.a <= 0.0f) return;

    // An image with a cutout is drawn as a plain coloured layer around the window; its sprite and
    // fill amount play no part.
    if (const RectTransform* hole = image.cutout.get()) {
        const ScreenQuad window = place(*hole, hole->rect());
        const glm::vec2 units = hole->rect().size();
        // Radius and feather are given in the window's units. A window 200 units high that shows
        // 300 pixels high gives 1.5, so a radius of 20 becomes 30 pixels. A window without height
        // gives 0.
        const float pixelsPerUnit = units.y > 0.0f ? window.size.y / units.y : 0.0f;
        fillAroundWindow(place(toWorld, r).bounds(), window.bounds(), image.cutoutRadius * pixelsPerUnit,
                         image.cutoutFeather * pixelsPerUnit, color);
        return;
    }

    if (!image.sprite.empty() && image.preserveAspect)
        if (auto natural = sprites_.naturalSize(image.sprite)) r = fitAspect(r, *natural);
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    Rect shown = r;
    // The fill grows from the left edge: with 0.25, a rectangle from 0 to 200 shows up to 50.
    shown.max.x = r.min.x + r.size().x * fill;
    ScreenQuad q = place(toWorld, shown);

    if (image.sprite.empty()) {
        fillQuad(q, color);
        return;
    }
    // The texture is asked for at the size of the full picture, so a moving fill amount doesn't
    // ask for a new size each time.
    ScreenQuad whole = place(toWorld, r);
    SDL_Texture* t = sprites_.get(image.sprite, glm::ivec2(glm::ceil(whole.size)), found);
    if (!t) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // Cuts the texture by the same share as the rectangle, so the picture is cropped and not
    // squeezed, with at least one column left.
    SDL_Rect src{0, 0, std::max(1, int(std::lround(float(tw) * fill))), th};
    SDL_Color col = toSdl(color);
    // Colour and opacity stay set on a texture, so they are set before each copy, or the last
    // user's tint would carry over.
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_FRect dst{q.center.x - q.size.x * 0.5f, q.center.y - q.size.y * 0.5f, q.size.x, q.size.y};
    // With no centre given SDL turns the box about its middle. A sideways mirror comes out right
    // too: its across edge gives 180 degrees, and that turn with a vertical flip equals a
    // horizontal one.
    SDL_RenderCopyExF(renderer_, t, &src, &dst, q.angle, nullptr, q.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    draws_.textured.push_back({t, q.size});
}

void CanvasRenderer::drawText(const Text& text, const glm::mat4& toWorld, const Rect& r, float alpha) {
    if (text.text.empty()) return;
    // The height divides below, so a flat rectangle must end here.
    if (r.size().y <= 0) return;
    const TextLayoutResult& layout = layouts_.layout(text, r, textScale_);
    float pixelsPerUnit = place(toWorld, r).size.y / r.size().y;
    // Glyphs are made at the size they have on the screen: a font size of 24 in a rectangle 50
    // units high that covers 75 pixels gives 36 pixels.
    int pixels = int(std::lround(layout.fontSize * pixelsPerUnit));
    if (pixels < 1) return;
    for (const PlacedRun& placed : layout.pieces) {
        // A run of blanks has nothing to show, and its place is already counted in the layout.
        if (placed.run.text.find_first_not_of(" \t\n") == std::string::npos) continue;
        // A colour set on the run itself goes before that of the whole text.
        Color color = placed.run.color.value_or(text.color);
        color.a *= alpha;
        if (color.a <= 0.0f) continue;
        TextCache::Piece piece = texts_.get(placed.run.text, placed.run.bold || text.bold, pixels);
        if (!piece.texture) continue;
        ScreenQuad box = place(toWorld, placed.box);
        SDL_Color col = toSdl(color);
        SDL_SetTextureColorMod(piece.texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(piece.texture, col.a);
        // The glyphs keep their own size; the box only places them (the two may differ by hinting).
        SDL_FRect dst{box.center.x - float(piece.width) * 0.5f, box.center.y - float(piece.height) * 0.5f,
                      float(piece.width), float(piece.height)};
        SDL_RenderCopyExF(renderer_, piece.texture, nullptr, &dst, box.angle, nullptr, SDL_FLIP_NONE);
        draws_.textured.push_back({piece.texture, {dst.w, dst.h}});
    }
}

// Only queues the request. The objects are held by reference, so one destroyed while it waits is
// noticed in layOutAhead and the request falls away.
void CanvasRenderer::preload(const Text& label, const std::string& shown, bool bold, const GameObject& root,
                             const GameObject& parent, float scale) {
    if (!shown.empty() && scale > 0)
        named_.push_back({Ref<const Text>(label), shown, bold, Ref<const GameObject>(root), Ref<const GameObject>(parent), scale});
}

// Renders named texts in the time left in the frame, and at least one piece when there is any, so
// the queue moves on even with a tiny budget. Pieces already named go before the next text is laid
// out, since layOutAhead only names more of them.
void CanvasRenderer::renderAhead() {
    const uint64_t start = SDL_GetPerformanceCounter();
    // Turns seconds into counter ticks: 0.002 seconds at 10,000,000 ticks per second are 20,000
    // ticks.
    const auto budget = uint64_t(aheadBudget_ * double(SDL_GetPerformanceFrequency()));
    bool renderedOne = false;
    while (!renderedOne || SDL_GetPerformanceCounter() - start < budget) {
        if (texts_.renderAhead()) {
            renderedOne = true;
        } else if (!named_.empty()) {
            layOutAhead(named_.front());
            named_.pop_front();
        } else {
            break;
        }
    }
}

void CanvasRenderer::layOutAhead(const NamedText& named) {
    const Text* label = named.label.get();
    const GameObject* root = named.root.get();
    const GameObject* parent = named.parent.get();
    // Returning is enough to drop the request, because renderAhead removes it from the queue
    // whatever happens here.
    if (!label || !root || !parent || !camera_) return;
    const RectTransform* rt = label->rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    if (r.size().y <= 0) return;
    // A copy takes the new words and weight, so the label on the screen is left as it is.
    Text shown(*label);
    shown.text = named.shown;
    shown.bold = named.bold;
    const TextLayoutResult layout = layoutText(shown, r, metrics_, textScaleOf(*parent));
    // The label's place in the copy: the parent's, the copy's scale, then the label's within the root.
    const glm::mat4 toWorld = parent->transform().localToWorld() * glm::scale(glm::mat4(1.0f), glm::vec3(named.scale)) *
                              glm::inverse(root->transform().localToWorld()) * label->transform().localToWorld();
    // Y is not turned over here as in place, because only a length is measured.
    auto screen = [&](float x, float y) { return glm::vec2(camera_->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(x, y, 0, 1)))); };
    const float pixelsPerUnit = glm::length(screen(r.min.x, r.max.y) - screen(r.min.x, r.min.y)) / r.size().y;
    // Worked out like the size in drawText: the piece is of use only if the later drawing asks for
    // the same number of pixels.
    const int pixels = int(std::lround(layout.fontSize * pixelsPerUnit));
    // The same rules for blank runs and bold as in drawText, so the names match what it will ask
    // for.
    for (const PlacedRun& placed : layout.pieces)
        if (placed.run.text.find_first_not_of(" \t\n") != std::string::npos)
            texts_.nameAhead(placed.run.text, placed.run.bold || named.bold, pixels);
}

}  // namespace eng
