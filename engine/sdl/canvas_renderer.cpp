#include "engine/sdl/canvas_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Fits a rectangle of the picture's aspect inside `r`, centred.
Rect fitAspect(const Rect& r, glm::vec2 natural) {
    glm::vec2 size = r.size();
    if (natural.x <= 0 || natural.y <= 0 || size.x <= 0 || size.y <= 0) return r;
    float aspect = natural.x / natural.y;
    glm::vec2 fitted = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
    glm::vec2 c = r.center();
    return {c - fitted * 0.5f, c + fitted * 0.5f};
}

}  // namespace

SDL_FRect ScreenQuad::bounds() const {
    float a = glm::radians(angle);
    float c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    glm::vec2 half = glm::vec2(size.x * c + size.y * s, size.x * s + size.y * c) * 0.5f;
    return {center.x - half.x, center.y - half.y, half.x * 2, half.y * 2};
}

ScreenQuad CanvasRenderer::place(const RectTransform& rt, const Rect& local) const {
    float height = camera_->screenSize.y;
    auto screen = [&](float x, float y) {
        glm::vec3 s = camera_->WorldToScreenPoint(rt.transform().transformPoint({x, y, 0}));
        return glm::vec2(s.x, height - s.y);
    };
    glm::vec2 bl = screen(local.min.x, local.min.y);
    glm::vec2 br = screen(local.max.x, local.min.y);
    glm::vec2 tl = screen(local.min.x, local.max.y);
    glm::vec2 across = br - bl, up = tl - bl;
    ScreenQuad q;
    q.center = (br + tl) * 0.5f;
    q.size = {glm::length(across), glm::length(up)};
    q.angle = glm::degrees(std::atan2(across.y, across.x));
    // Unflipped, "up" on the screen points against the renderer's y; a positive cross product is a mirror.
    q.mirrored = across.x * up.y - across.y * up.x > 0;
    return q;
}

void CanvasRenderer::draw(Scene& scene, const Camera& camera) {
    camera_ = &camera;
    canvases_.clear();
    for (const Canvas* c : scene.componentsOfType<Canvas>())
        if (c->gameObject().activeInHierarchy() && c->enabled() && c->isRoot()) canvases_.push_back(c);
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    drawCanvases();
    // The second pass finds every picture ready, so a new scene shows whole on its first frame.
    if (sprites_.rasteriseMissing()) drawCanvases();
    sprites_.endFrame();
    texts_.endFrame();
    layouts_.endFrame();
    camera_ = nullptr;
}

void CanvasRenderer::drawCanvases() {
    draws_.textured.clear();
    draws_.fills = 0;
    const SDL_Color back = toSdl(backdrop);
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, back.a);
    SDL_RenderFillRect(renderer_, nullptr);
    for (const Canvas* c : canvases_) {
        // A root canvas under a faded input group fades with it.
        float alpha = 1.0f;
        for (const GameObject* o = c->gameObject().transform().parent().get(); o; o = o->transform().parent().get())
            if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
        textScale_ = c->textScale;
        drawTree(c->gameObject(), alpha);
    }
}

void CanvasRenderer::drawTree(const GameObject& object, float alpha) {
    if (!object.activeSelf()) return;
    for (const auto& c : object.components())
        if (!c->isDestroyed())
            if (auto* g = componentCast<CanvasGroup>(c.get()); g && g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        const Graphic* g = componentCast<Graphic>(c.get());
        if (!g || !g->enabled() || !g->rectTransform()) continue;
        if (auto* image = componentCast<Image>(c.get()))
            drawImage(*image, alpha);
        else if (auto* text = componentCast<Text>(c.get()))
            drawText(*text, alpha);
    }
    for (const auto& child : object.transform().children())
        if (const GameObject* c = child.get()) drawTree(*c, alpha);
}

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
    if (box.w <= 0 || box.h <= 0) return;
    SDL_Color col = toSdl(c);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(renderer_, &box);
    ++draws_.fills;
}

void CanvasRenderer::drawImage(const Image& image, float alpha) {
    Color color = image.color;
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    const RectTransform& rt = *image.rectTransform();
    Rect r = rt.rect();

    if (const RectTransform* hole = image.cutout.get()) {
        // A dark layer with a window: four boxes around the window's rectangle.
        SDL_FRect out = place(rt, r).bounds();
        SDL_FRect in = place(*hole, hole->rect()).bounds();
        float left = std::clamp(in.x, out.x, out.x + out.w), right = std::clamp(in.x + in.w, out.x, out.x + out.w);
        float top = std::clamp(in.y, out.y, out.y + out.h), bottom = std::clamp(in.y + in.h, out.y, out.y + out.h);
        if (left >= right || top >= bottom) {
            fillBox(out, color);
            return;
        }
        fillBox({out.x, out.y, out.w, top - out.y}, color);
        fillBox({out.x, bottom, out.w, out.y + out.h - bottom}, color);
        fillBox({out.x, top, left - out.x, bottom - top}, color);
        fillBox({right, top, out.x + out.w - right, bottom - top}, color);
        return;
    }

    if (!image.sprite.empty() && image.preserveAspect)
        if (auto natural = sprites_.naturalSize(image.sprite)) r = fitAspect(r, *natural);
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    Rect shown = r;
    shown.max.x = r.min.x + r.size().x * fill;
    ScreenQuad q = place(rt, shown);

    if (image.sprite.empty()) {
        fillQuad(q, color);
        return;
    }
    ScreenQuad whole = place(rt, r);
    SDL_Texture* t = sprites_.get(image.sprite, glm::ivec2(glm::ceil(whole.size)));
    if (!t) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    SDL_Rect src{0, 0, std::max(1, int(std::lround(float(tw) * fill))), th};
    SDL_Color col = toSdl(color);
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_FRect dst{q.center.x - q.size.x * 0.5f, q.center.y - q.size.y * 0.5f, q.size.x, q.size.y};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, q.angle, nullptr, q.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    draws_.textured.push_back({t, q.size});
}

void CanvasRenderer::drawText(const Text& text, float alpha) {
    if (text.text.empty()) return;
    const RectTransform& rt = *text.rectTransform();
    Rect r = rt.rect();
    if (r.size().y <= 0) return;
    const TextLayoutResult& layout = layouts_.layout(text, r, textScale_);
    float pixelsPerUnit = place(rt, r).size.y / r.size().y;
    int pixels = int(std::lround(layout.fontSize * pixelsPerUnit));
    if (pixels < 1) return;
    for (const PlacedRun& placed : layout.pieces) {
        if (placed.run.text.find_first_not_of(" \t\n") == std::string::npos) continue;
        Color color = placed.run.color.value_or(text.color);
        color.a *= alpha;
        if (color.a <= 0.0f) continue;
        TextCache::Piece piece = texts_.get(placed.run.text, placed.run.bold || text.bold, pixels);
        if (!piece.texture) continue;
        ScreenQuad box = place(rt, placed.box);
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

}  // namespace eng
