#pragma once
// Shows the bot's played person card enlarged beside the bot's person point while it is touched.
#include "engine/core/component.h"
#include "engine/input/pointer_events.h"

namespace game {

class gameManager;

class BotPersonCardZoom : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    bool isBot = false;  // only a bot's card zooms
    eng::Ref<game::gameManager> gameManager;

    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;

private:
    bool inPlay() const;
};

}  // namespace game
