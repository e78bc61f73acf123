#pragma once
#include "game/shell/links.h"

namespace game {

// Makes the links in the rich text on this object clickable, for a text that knows no canvas.
class OpenHyperlink : public eng::Component, public eng::IPointerClickHandler {
public:
    void OnPointerClick(eng::PointerEventData& e) override { openLinkAt(*this, e.position); }
};

}  // namespace game
