#include "game/cards/pointer_input.h"

#include "game/cards/set_id.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/touch.h"
#include "engine/services/screen.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace game {

bool somebodyTouching(const eng::Component& c) {
    const auto* input = c.runtime().get<eng::Input>();
    return input && input->touchCount() > 0;
}

std::optional<glm::vec2> firstTouchPosition(const eng::Component& c) {
    const auto* input = c.runtime().get<eng::Input>();
    if (!input || input->touchCount() == 0) return std::nullopt;
    return input->GetTouch(0).position;
}

glm::vec3 pointerWorld(const eng::Camera& camera, glm::vec2 screen) {
    return camera.ScreenToWorldPoint(glm::vec3(screen, 0.0f));
}

eng::Ref<eng::Camera> sceneCamera(eng::Scene& scene) { return eng::Ref<eng::Camera>(eng::mainCamera(scene)); }

int slotIdOf(const eng::Ref<eng::GameObject>& slot) {
    if (!slot) return -1;
    const auto* marker = slot->GetComponent<SetId>();
    return marker ? marker->id : -1;
}

void keepInsideSafeArea(eng::GameObject& element, const eng::Camera& camera) {
    const auto* screen = element.scene().runtime().get<eng::Screen>();
    const auto* rect = element.GetComponent<eng::RectTransform>();
    if (!screen || !rect) return;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& corner : rect->worldCorners()) {
        const glm::vec2 s(camera.WorldToScreenPoint(corner));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    const eng::Rect& safe = screen->safeArea;
    // Per axis: pushed in from the side it leaves; one larger than the safe area stays centred on it.
    auto shift = [](float low, float high, float safeLow, float safeHigh) {
        if (high - low > safeHigh - safeLow) return (safeLow + safeHigh - low - high) / 2;
        if (low < safeLow) return safeLow - low;
        if (high > safeHigh) return safeHigh - high;
        return 0.0f;
    };
    const glm::vec2 by(shift(lo.x, hi.x, safe.min.x, safe.max.x), shift(lo.y, hi.y, safe.min.y, safe.max.y));
    if (by == glm::vec2(0.0f)) return;
    auto& t = element.transform();
    const glm::vec3 at = t.position();
    const glm::vec3 onScreen = camera.WorldToScreenPoint(at);
    glm::vec3 moved = camera.ScreenToWorldPoint(onScreen + glm::vec3(by, 0.0f));
    moved.z = at.z;
    t.setPosition(moved);
}

namespace {

// The lowest and highest world y of the element's rectangle.
glm::vec2 worldSpanY(const eng::GameObject& element) {
    glm::vec2 span(1e9f, -1e9f);
    if (const auto* rect = element.GetComponent<eng::RectTransform>())
        for (const glm::vec3& corner : rect->worldCorners()) span = {std::min(span.x, corner.y), std::max(span.y, corner.y)};
    return span;
}

// The element's rectangle on the screen, in pixels.
eng::Rect screenRect(const eng::GameObject& element, const eng::Camera& camera) {
    eng::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    if (const auto* rect = element.GetComponent<eng::RectTransform>())
        for (const glm::vec3& corner : rect->worldCorners()) {
            const glm::vec2 s(camera.WorldToScreenPoint(corner));
            r.min = glm::min(r.min, s);
            r.max = glm::max(r.max, s);
        }
    return r;
}

}  // namespace

void placeHeldCopy(eng::GameObject& copy, const eng::GameObject& held, glm::vec3 scale, float dx,
                   const eng::Camera* camera) {
    constexpr float kGap = 0.1f;  // world units between the held card's top and its copy
    auto& t = copy.transform();
    const auto slot = t.parent();
    const glm::vec3 slotScale = slot ? slot->transform().localScale : glm::vec3(1.0f);
    t.localScale = scale / slotScale;
    t.setPosition(held.transform().position() + glm::vec3(dx, 0.0f, 0.0f));
    const float rise = worldSpanY(held).y + kGap - worldSpanY(copy).x;
    t.setPosition(t.position() + glm::vec3(0.0f, rise, 0.0f));
    if (camera) keepInsideSafeArea(copy, *camera);
}

void keepOffRect(eng::GameObject& element, const eng::GameObject& avoid, const eng::GameObject& above,
                 const eng::Camera& camera) {
    const auto* screen = element.scene().runtime().get<eng::Screen>();
    const eng::Rect a = screenRect(avoid, camera);
    eng::Rect e = screenRect(element, camera);
    auto meet = [&] { return e.min.x < a.max.x && a.min.x < e.max.x && e.min.y < a.max.y && a.min.y < e.max.y; };
    if (!meet()) return;
    const float gap = 6.0f;  // pixels between the two, so the last line does not touch the copy's frame
    glm::vec2 by(0.0f);
    // Down first, as far as the card it copies; then aside, toward the side with room for it.
    by.y = std::min(0.0f, std::max(a.min.y - gap - e.max.y, screenRect(above, camera).max.y - e.min.y));
    e.min.y += by.y, e.max.y += by.y;
    if (meet()) {
        const float left = a.min.x - gap - e.max.x, right = a.max.x + gap - e.min.x;
        const bool leftFits = !screen || e.min.x + left >= screen->safeArea.min.x;
        const bool rightFits = !screen || e.max.x + right <= screen->safeArea.max.x;
        if (leftFits && (!rightFits || -left <= right))
            by.x = left;
        else if (rightFits)
            by.x = right;
    }
    if (by == glm::vec2(0.0f)) return;
    auto& t = element.transform();
    const glm::vec3 at = t.position();
    glm::vec3 moved = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(at) + glm::vec3(by, 0.0f));
    moved.z = at.z;
    t.setPosition(moved);
}

glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxDelta) {
    glm::vec3 d = to - from;
    float dist = glm::length(d);
    if (dist <= maxDelta || dist == 0.0f) return to;
    return from + d / dist * maxDelta;
}

}  // namespace game
