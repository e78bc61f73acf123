/*
 * Answers questions about touches and slots, and places the enlarged copy of a held card.
 * placeHeldCopy scales the copy, sets it above the held card and pushes it into the safe area;
 * keepOffRects may then move it again, away from rectangles measured by screenRect or
 * drawnTextRect. Positions are compared in screen pixels and converted back to world units through
 * the camera, with the element's world z kept.
 */
#include "game/cards/pointer_input.h"

#include "game/cards/set_id.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/touch.h"
#include "engine/services/screen.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace game {

// Also false when the runtime has no input service.
bool somebodyTouching(const eng::Component& c) {
    const auto* input = c.runtime().get<eng::Input>();
    return input && input->touchCount() > 0;
}

std::optional<glm::vec2> firstTouchPosition(const eng::Component& c) {
    const auto* input = c.runtime().get<eng::Input>();
    if (!input || input->touchCount() == 0) return std::nullopt;
    return input->GetTouch(0).position;
}

// Callers should take only x and y from the result; its depth follows from the zero passed here.
glm::vec3 pointerWorld(const eng::Camera& camera, glm::vec2 screen) {
    return camera.ScreenToWorldPoint(glm::vec3(screen, 0.0f));
}

eng::Ref<eng::Camera> sceneCamera(eng::Scene& scene) { return eng::Ref<eng::Camera>(eng::mainCamera(scene)); }

// Gives -1 for a missing slot or one without a SetId, which matches no real index such as the 0
// and 5 the person card compares with.
int slotIdOf(const eng::Ref<eng::GameObject>& slot) {
    if (!slot) return -1;
    const auto* marker = slot->GetComponent<SetId>();
    return marker ? marker->id : -1;
}

// Measures the element's corners on screen, works out one shift per axis and applies it to the
// position. Nothing moves without a screen service or a RectTransform.
void keepInsideSafeArea(eng::GameObject& element, const eng::Camera& camera) {
    const auto* screen = element.scene().runtime().get<eng::Screen>();
    const auto* rect = element.GetComponent<eng::RectTransform>();
    if (!screen || !rect) return;
    // Starts inside out, so that the first corner replaces both bounds.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& corner : rect->worldCorners()) {
        const glm::vec2 s(camera.WorldToScreenPoint(corner));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    const eng::Rect& safe = screen->safeArea;
    // Per axis: pushed in from the side it leaves; one larger than the safe area stays centred on it.
    auto shift = [](float low, float high, float safeLow, float safeHigh) {
        // For example, 100 to 1300 in a safe span of 0 to 1000 shifts by (0 + 1000 - 100 - 1300) /
        // 2 = -200, giving -100 to 1100, with equal overhang on both sides.
        if (high - low > safeHigh - safeLow) return (safeLow + safeHigh - low - high) / 2;
        if (low < safeLow) return safeLow - low;
        if (high > safeHigh) return safeHigh - high;
        return 0.0f;
    };
    const glm::vec2 by(shift(lo.x, hi.x, safe.min.x, safe.max.x), shift(lo.y, hi.y, safe.min.y, safe.max.y));
    if (by == glm::vec2(0.0f)) return;
    auto& t = element.transform();
    const glm::vec3 at = t.position();
    // The screen point keeps its depth, which the way back to world units needs; only x and y are
    // shifted.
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

}  // namespace

// Without a RectTransform the result stays inside out (min above max), and such a rectangle
// overlaps nothing in keepOffRects.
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

void placeHeldCopy(eng::GameObject& copy, const eng::GameObject& held, glm::vec3 scale, float dx,
                   const eng::Camera* camera) {
    constexpr float kGap = 0.1f;  // world units between the held card's top and its copy
    auto& t = copy.transform();
    const auto slot = t.parent();
    const glm::vec3 slotScale = slot ? slot->transform().localScale : glm::vec3(1.0f);
    // Divides out the parent's own scale, so the copy's size does not depend on its slot: 0.8 in a
    // slot scaled 2 becomes a local 0.4.
    t.localScale = scale / slotScale;
    t.setPosition(held.transform().position() + glm::vec3(dx, 0.0f, 0.0f));
    // Measured only after the scale and position are set, as both move the copy's bottom edge.
    // With the held card's top at 2.0 and the copy's bottom at 0.5, the rise is 1.6 and the bottom
    // ends at 2.1.
    const float rise = worldSpanY(held).y + kGap - worldSpanY(copy).x;
    t.setPosition(t.position() + glm::vec3(0.0f, rise, 0.0f));
    if (camera) keepInsideSafeArea(copy, *camera);
}

// Tries a small set of candidate moves and takes the shortest that clears every rectangle, stays
// above the held card's top and fits the safe area. A copy that meets nothing is not moved.
void keepOffRects(eng::GameObject& element, const std::vector<eng::Rect>& avoid, const eng::GameObject& above,
                  const eng::Camera& camera) {
    constexpr float kGap = 6.0f;  // pixels between the copy's frame and what it keeps off
    const eng::Rect e = screenRect(element, camera);
    const float lowest = screenRect(above, camera).max.y;  // the copy's bottom never goes under it
    // The comparisons are strict, so rectangles that merely share an edge do not meet.
    auto meets = [&](const eng::Rect& r) {
        return std::any_of(avoid.begin(), avoid.end(), [&](const eng::Rect& a) {
            return r.min.x < a.max.x && a.min.x < r.max.x && r.min.y < a.max.y && a.min.y < r.max.y;
        });
    };
    if (!meets(e)) return;
    // The moves that bring an edge of the copy just past an edge of one of the rectangles (or down to the
    // card it copies); of their pairs, the shortest that leaves the copy where it fits.
    std::vector<float> xs{0.0f}, ys{0.0f, std::min(0.0f, lowest - e.min.y)};
    for (const eng::Rect& a : avoid) {
        // For a rectangle from x 100 to 200 and a copy from 150 to 350, the moves are -256 (right
        // edge at 94) and 56 (left edge at 206), each leaving the 6 pixel gap.
        xs.insert(xs.end(), {a.min.x - kGap - e.max.x, a.max.x + kGap - e.min.x});
        ys.insert(ys.end(), {a.min.y - kGap - e.max.y, a.max.y + kGap - e.min.y});
    }
    const auto* screen = element.scene().runtime().get<eng::Screen>();
    std::optional<glm::vec2> best;
    for (float dy : ys)
        for (float dx : xs) {
            const eng::Rect r{e.min + glm::vec2(dx, dy), e.max + glm::vec2(dx, dy)};
            // The half pixel absorbs rounding when a move brings the bottom exactly down to the
            // limit. Each move is tested against all rectangles, as clearing one may run into
            // another.
            if (r.min.y < lowest - 0.5f || meets(r)) continue;
            if (screen && (r.min.x < screen->safeArea.min.x || r.max.x > screen->safeArea.max.x ||
                           r.min.y < screen->safeArea.min.y || r.max.y > screen->safeArea.max.y))
                continue;
            const glm::vec2 by(dx, dy);
            // Squared lengths are enough to compare; on a tie the earlier candidate stays.
            if (!best || glm::dot(by, by) < glm::dot(*best, *best)) best = by;
        }
    // When no candidate fits, the copy stays where it was, overlap included.
    if (!best) return;
    auto& t = element.transform();
    const glm::vec3 at = t.position();
    glm::vec3 moved = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(at) + glm::vec3(*best, 0.0f));
    moved.z = at.z;
    t.setPosition(moved);
}

// Lays the label out again to find the box around its words, which can be smaller than its frame.
// Gives nothing when the text is empty, the layout yields no pieces, or the RectTransform or text
// metrics are absent.
std::optional<eng::Rect> drawnTextRect(const eng::Text& label, const eng::Camera& camera) {
    const auto* rect = label.gameObject().GetComponent<eng::RectTransform>();
    const auto* metrics = label.gameObject().scene().runtime().get<eng::TextMetrics>();
    if (!rect || !metrics || label.text.empty()) return std::nullopt;
    const eng::TextLayoutResult laid =
        eng::layoutText(label, rect->rect(), *metrics, eng::textScaleOf(label.gameObject()));
    if (laid.pieces.empty()) return std::nullopt;
    eng::Rect words{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const eng::PlacedRun& piece : laid.pieces) {
        words.min = glm::min(words.min, piece.box.min);
        words.max = glm::max(words.max, piece.box.max);
    }
    // From the label's own units to the screen, through the world, as its corners go.
    const glm::mat4 toWorld = label.gameObject().transform().localToWorld();
    eng::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    // All four corners are converted, since on a rotated label any of them may be the outermost on
    // screen.
    for (const glm::vec2 corner :
         {words.min, words.max, glm::vec2(words.min.x, words.max.y), glm::vec2(words.max.x, words.min.y)}) {
        const glm::vec2 s(camera.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(corner, 0.0f, 1.0f))));
        r.min = glm::min(r.min, s);
        r.max = glm::max(r.max, s);
    }
    return r;
}

// Steps at most maxDelta along the straight line and never overshoots: with 0.5, a target 3 away
// gets 0.5 closer and one 0.3 away is reached exactly. The zero distance test keeps the division
// below from dividing by zero even for a negative maxDelta.
glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxDelta) {
    glm::vec3 d = to - from;
    float dist = glm::length(d);
    if (dist <= maxDelta || dist == 0.0f) return to;
    return from + d / dist * maxDelta;
}

}  // namespace game
