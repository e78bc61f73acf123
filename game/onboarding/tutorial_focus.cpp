/*
 * Fits the mask's window and the optional glow around a set of UI elements when the component is
 * enabled, and hides the mask when it is disabled. The bounds are measured once per enabling, so
 * elements that move later are not followed.
 */
#include "game/onboarding/tutorial_focus.h"

#include "engine/core/game_object.h"
#include "game/onboarding/mask_setter.h"

#include <optional>

namespace game {

namespace {

struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

// The world rectangle around every shown element of `framed`; none when none is shown.
std::optional<Bounds> worldBounds(const std::vector<eng::Ref<eng::RectTransform>>& framed) {
    std::optional<Bounds> b;
    for (const auto& f : framed) {
        auto* rect = f.get();
        if (!rect || !rect->gameObject().activeInHierarchy()) continue;
        for (const glm::vec3& c : rect->worldCorners()) {
            const glm::vec2 p(c);
            // The first corner seeds both ends; starting from a zero rectangle would stretch the
            // window to the world origin.
            if (!b) b = Bounds{p, p};
            b->min = glm::min(b->min, p);
            b->max = glm::max(b->max, p);
        }
    }
    return b;
}

}  // namespace

void TutorialFocus::OnEnable() {
    auto* m = mask.get();
    if (!m) return;
    m->gameObject().SetActive(true);
    const auto bounds = worldBounds(framed);
    auto parent = m->transform().parent();
    const glm::vec2 scale = parent ? glm::vec2(parent->transform().lossyScale()) : glm::vec2(1.0f);
    if (!bounds || scale.x <= 0.0f || scale.y <= 0.0f) {
        // Nothing to frame: the whole screen goes dark.
        m->setpos(m->transform().position(), glm::vec2(0.0f));
        return;
    }
    const glm::vec3 centre(0.5f * (bounds->min + bounds->max), m->transform().position().z);
    // World size is divided by the parent's scale to get canvas units, then the margin is added on
    // both sides: 300 wide at scale 1.5 with margin 24 gives 200 + 48 = 248.
    const glm::vec2 size = (bounds->max - bounds->min) / scale + glm::vec2(2.0f * margin);
    m->setpos(centre, size);
    if (auto* g = glow.get()) {
        g->transform().setPosition({centre.x, centre.y, g->transform().position().z});
        g->setSize(size);
    }
}

void TutorialFocus::OnDisable() {
    if (auto* m = mask.get()) m->gameObject().SetActive(false);
}

}  // namespace game
