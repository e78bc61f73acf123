#pragma once
// The person card: a character card that stays in play once placed and adds its value in every later
// round. The player drags it onto the table zone; the bot's lies face down until the bot plays it.
#include "game/cards/bot_person_card_zoom.h"
#include "game/cards/card.h"
#include "game/match/catalogue_records.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class gameManager;
class personCard;

// The person card being dragged by the finger's gesture, if any.
personCard* draggedPersonCard(const eng::PointerEventData& e);

class personCard : public eng::Component,
                   public eng::IPointerEnterHandler,
                   public eng::IPointerExitHandler,
                   public eng::IBeginDragHandler,
                   public eng::IDragHandler,
                   public eng::IEndDragHandler {
public:
    int hp = 0;
    int publicity = 0;
    int respect = 0;
    int cardId = 0;      // index of the record in its side's person catalogue
    bool isBot = false;
    eng::Ref<eng::Image> sprite;   // main picture
    eng::Ref<eng::Image> sprite2;  // always the record's small picture
    eng::Ref<eng::Text> name;
    eng::Ref<eng::Text> val;
    eng::Ref<eng::Image> icon;     // the stat the value applies to
    std::vector<cardPersonInfo> cards;     // the player side's person catalogue
    std::vector<cardPersonInfo> cardsBot;  // the bot side's person catalogue
    eng::Ref<eng::CanvasGroup> cg;
    eng::Ref<eng::Camera> MainCamera;
    glm::vec3 offset{0};  // card minus pointer during a drag
    eng::Ref<game::gameManager> gameManager;
    bool isDraggable = true;
    bool hoverBlocked = false;  // blocks the hover copy
    eng::Ref<eng::GameObject> tmp;  // the hover copy
    // Parts made transparent by the hover, one label or one image each; element 4 of a bot card is its back.
    std::vector<eng::Ref<eng::GameObject>> fadingParts;
    std::vector<eng::Color> colors;  // colours of fadingParts recorded at start
    bool placedOnTable = false;          // placed on the table
    eng::Ref<eng::GameObject> initialParent;
    eng::Ref<game::BotPersonCardZoom> botPersonCardZoom;
    float _speed2 = 0.5f;  // scale blend fraction per routine step
    float _speed = 0.5f;   // world units per step of the return routine
    // The parts the hand face changes (from the person card template's layout).
    std::vector<CardFacePart> faceParts;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void updateCard();
    // Takes the match's manager and the catalogue of its side (Start does it; a card rebuilt for a stored
    // match is given it at once).
    void useManager(eng::Ref<game::gameManager> manager);
    // The values of the card's record.
    void takeValues();
    void ActivatePersonCardBack(bool active);
    void goToStart();
    eng::Routine goToStartC();
    eng::Routine animScale();

    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;
    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    // Shows the hand face (its value large, no name, the small picture) or the full one. The hand face is
    // for a card drawn at about half its size or less: the player's card small in the hand, and a card of
    // either side lying on its table point (the bot's shows the full face while the finger enlarges it).
    void showFace(bool hand);
    bool showsHandFace() const { return handFace_; }

    // Being dragged by the finger.
    bool dragging() const { return dragging_; }

    // The record the card shows, from its own side's list; null when the id is outside it.
    const cardPersonInfo* record() const;

private:
    void restoreColors();
    void removeHoverCopy();

    bool dragging_ = false;
    bool handFace_ = false;  // the template is built with the full face
    bool returning_ = false;  // goToStartC is running
    bool listsForWarden_ = false;  // cards and cardsBot have traded places for the Warden's match
};

}  // namespace game
