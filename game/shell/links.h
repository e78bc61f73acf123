#pragma once
#include "engine/core/component.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/canvas.h"

namespace game {

// Opens the target of the link under `screenPosition` in the rich text on `owner`'s object; false when
// no link lies there (or the target was refused by the browser).
bool openLinkAt(const eng::Component& owner, glm::vec2 screenPosition);

// Makes the links in the rich text on this object clickable.
class links : public eng::Component, public eng::IPointerClickHandler {
public:
    eng::Ref<eng::Canvas> canvas;  // the canvas the text lies on (may be absent)
    void OnPointerClick(eng::PointerEventData& e) override;
};

}  // namespace game
