/*
 * Resizes a picture to cover its parent, rechecked each frame so that a changed screen is
 * followed.
 */
#include "game/shell/cover_fit.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace game {

glm::vec2 CoverFit::covering(glm::vec2 picture, glm::vec2 area) {
    if (picture.x <= 0 || picture.y <= 0 || area.x <= 0 || area.y <= 0) return picture;
    // The larger ratio wins: 1080x1920 over 1620x1920 scales by 1.5 to 1620x2880.
    return picture * std::max(area.x / picture.x, area.y / picture.y);
}

void CoverFit::apply() {
    auto* rect = GetComponent<eng::RectTransform>();
    if (!rect) return;
    const glm::vec2 size = covering(pictureSize, rect->parentSize());
    if (size != rect->rect().size()) rect->setSize(size);
}

}  // namespace game
