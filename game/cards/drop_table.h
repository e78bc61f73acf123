#pragma once
// The table zone: a person card dropped on it goes to the player's person point, and an invisible empty
// stat card fills the player's table point so that the turn counts as played. Stat cards are played by
// their release height instead (card motion step).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_events.h"

namespace game {

class gameManager;
class card;
class personCard;

class DropTable : public eng::Component,
                  public eng::IDropHandler,
                  public eng::IPointerEnterHandler,
                  public eng::IPointerExitHandler,
                  public eng::IPointerClickHandler {
public:
    eng::Ref<eng::GameObject> playerPoint;    // the player's table point, named "pointPlayer"
    eng::Ref<eng::GameObject> personPointMy;  // where the player's played person card lies
    eng::Ref<game::gameManager> gameManager;
    eng::Ref<eng::GameObject> cardPrefab;     // stat card template for the empty placeholder
    // Registrations: the pointer is over the zone, and what it carries there.
    bool flagCollisionCard = false;
    eng::Ref<personCard> personCardHov;
    eng::Ref<card> cardHov;

    void OnDrop(eng::PointerEventData& e) override;
    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;
    // Tap to play: a tap on the table plays the hand card lifted by a tap.
    void OnPointerClick(eng::PointerEventData& e) override;
};

}  // namespace game
