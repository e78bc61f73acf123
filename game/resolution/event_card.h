#pragma once
// The round's event card: its id picks the round's row of the event table (game/rules/event_rules.h). It
// draws its id from the manager's shared deck, starts the effect its row names when it is dealt, and shows an
// enlarged copy while the pointer is on it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cards/card.h"
#include "game/match/catalogue_records.h"

#include <vector>

namespace game {

class gameManager;

class eventCard : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<game::gameManager> gameManager;
    std::vector<eventInfo> cards;  // the full event catalogue; index = event id
    std::vector<int> cards1;       // ids still in the deck at this card's draw
    eng::Ref<eng::Image> sprite;
    eng::Ref<eng::Text> ruleText;  // the event's rule as the player reads it
    int cardId = -1;
    std::vector<eng::Ref<eng::GameObject>> fadingParts;  // each carries one text or one image
    std::vector<eng::Color> colors;                   // their colours at set-up
    int countCards = 0;
    bool hoverBlocked = false;  // blocks the hover
    eng::Ref<eng::GameObject> tmp;  // the enlarged copy while the pointer is on the card
    // The parts the table face changes: on the table the picture shrinks to a band and the rule takes
    // the room at a size that reads there; the enlarged copy keeps the full face.
    std::vector<CardFacePart> faceParts;

    // The card's row of the event table; null before the card has an id.
    const eventInfo* record() const;

    // Set-up of a freshly created card: a scripted id, or -1 to draw from the shared deck.
    void InitializeCard(int eventNumber);

    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;
};

}  // namespace game
