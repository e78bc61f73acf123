/*
 * Divides the safe area's corners by the screen size to get anchors: on a height of 2400, a safe
 * area from 60 to 2280 gives 0.025 and 0.95.
 */
#include "game/shell/safe_area.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/screen.h"
#include "engine/ui/rect_transform.h"

namespace game {

void SafeArea::Awake() {
    auto* rect = GetComponent<eng::RectTransform>();
    const auto* screen = runtime().get<eng::Screen>();
    if (!rect || !screen) return;
    const glm::vec2 size = screen->size;
    // Checked first because the anchors are divided by this size.
    if (size.x <= 0 || size.y <= 0) {
        eng::log::warning("The screen reports no size ({}x{}); {} keeps its anchors.", size.x, size.y,
                          gameObject().name);
        return;
    }
    rect->setAnchors(screen->safeArea.min / size, screen->safeArea.max / size);
}

}  // namespace game
