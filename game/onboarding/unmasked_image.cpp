/*
 * Draws an image outside its cutout by inverting the stencil test on its material.
 */
#include "game/onboarding/unmasked_image.h"

#include "engine/core/game_object.h"

#include <memory>

namespace game {

void UnmaskedImage::Awake() {
    if (cutout) return;
    if (auto* parent = transform().parent().get()) cutout = parent->GetComponent<eng::RectTransform>();
}

eng::MaterialRef UnmaskedImage::materialForRendering() const {
    // Working on a copy leaves the source material's own stencil setting unchanged for its other
    // users.
    auto copy = material ? std::make_shared<eng::Material>(*material) : std::make_shared<eng::Material>();
    copy->SetInt("_StencilComp", eng::kStencilNotEqual);
    return copy;
}

}  // namespace game
