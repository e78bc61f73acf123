#include "game/shell/links.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/services/browser.h"
#include "engine/ui/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

namespace game {

bool openLinkAt(const eng::Component& owner, glm::vec2 screenPosition) {
    const auto* label = owner.GetComponent<eng::Text>();
    const auto* camera = eng::mainCamera(owner.scene());
    const auto* metrics = owner.runtime().get<eng::TextMetrics>();
    auto* browser = owner.runtime().get<eng::Browser>();
    if (!label || !camera || !metrics || !browser) return false;
    const std::string target = eng::findLinkAt(*label, screenPosition, *camera, *metrics);
    if (target.empty()) return false;
    return browser->OpenURL(target);
}

// Every canvas of ours is drawn through the scene's camera, so `canvas` only says where the text lies.
void links::OnPointerClick(eng::PointerEventData& e) { openLinkAt(*this, e.position); }

}  // namespace game
