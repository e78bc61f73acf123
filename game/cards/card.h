#pragma once
// The stat card of both hands: its record, its three values, the preview of the current event and the
// boost, and its appearance. Its motion (drag, drop, return) and hover live in card_motion.cpp and
// card_hover.cpp.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/match/observable_value.h"
#include "game/match/catalogue_records.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

class gameManager;

// The card lies on the player's table point (the object named "pointPlayer").
bool onPlayerTable(const eng::Transform& t);

class card;
class personCard;
// The stat card the finger's gesture belongs to (the one it touched, or took over since), if any.
card* gestureCard(const eng::PointerEventData& e);

// One part of the stat card that looks different on its hand face (small in the player's hand, where the
// three values and the level must still read at a glance): its rectangle, picture and text on each face.
struct CardFacePart {
    struct Look {
        glm::vec2 pos{0};
        glm::vec2 size{0};
        std::string image;  // none: the part has no picture
        float textSize = 0; // none (0): the part has no text
        std::string textKey;
        bool hidden = false;
    };
    eng::Ref<eng::GameObject> object;
    eng::Ref<eng::RectTransform> rect;
    eng::Ref<eng::Image> image;
    eng::Ref<eng::Text> text;
    bool moves = false;  // the hand face moves it (the card itself stays where its motion puts it)
    Look full, hand;
};

// Gives every part the look of the hand face (`hand`) or of the full one: shown or hidden, its place and
// size, its picture and its text size. Shared by the stat and the person card.
void showFaceLooks(const std::vector<CardFacePart>& parts, bool hand);

class card : public eng::Component,
             public eng::IPointerEnterHandler,
             public eng::IPointerExitHandler,
             public eng::IBeginDragHandler,
             public eng::IDragHandler,
             public eng::IEndDragHandler,
             public eng::IPointerClickHandler {
public:
    // The two sides' catalogues, owned by the content (which outlives every scene).
    const std::vector<cardInfo>* playerCatalogue = nullptr;
    const std::vector<cardInfo>* botCatalogue = nullptr;
    eng::Ref<eng::Text> name;
    eng::Ref<eng::Image> sprite;
    bool type = false;  // true for the bot's card
    bool empty = false; // placeholder: no record, all values 0
    eng::Ref<eng::Camera> MainCamera;
    eng::Ref<game::gameManager> gameManager;
    float liftDepth = 0;  // the depth a lifted card is drawn at: the lift zone's
    eng::Ref<eng::CanvasGroup> cg;
    eng::Ref<eng::GameObject> back;
    eng::Ref<eng::GameObject> back2;
    eng::Ref<eng::Text> hpText;
    eng::Ref<eng::Text> respectText;
    eng::Ref<eng::Text> publicityText;
    eng::Ref<eng::Text> levelText;
    eng::Ref<eng::Image> respectImage;
    eng::Ref<eng::Image> hpImage;         // stat icons that fly to their bars when the card is played
    eng::Ref<eng::Image> publicityImage;
    ObservableValue<int> shownHp;
    int hp = 0;
    ObservableValue<int> shownRespect;
    int respect = 0;
    ObservableValue<int> shownPublicity;
    int publicity = 0;
    int level = 0;
    std::vector<eng::Ref<eng::GameObject>> fadingParts;
    std::vector<eng::Ref<eng::GameObject>> lvlSprite;  // 0: level 1 badge, 1: level 2 badge
    std::vector<eng::Color> baseColors;                // 0: images, 1: texts
    // The gesture: hovered (the enlarged copy shows, and a short grace after the finger left), lifted (it
    // follows the finger), parked (lifted, but brought back below the hand line: it waits where it is).
    bool flagHover = false;
    bool flagTranslate = false;
    bool parked = false;
    bool flagBeingDealt = false;
    bool flagGoingToStart = false;
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool flagEventApplied = false;
    bool flagGoToHand = false;
    // Event Effects: 1 is the respect icon under an event card, 2 the respect icon of an event that counts respect as hp.
    std::vector<std::string> baseParametersIcons;
    bool isCardHasBoost = false;
    eng::Color defaultColor = eng::kWhite;
    // A value changed by the event or the double boost: a colour of its own (cyan, far from the three bars'
    // red, purple and yellow, and 11:1 on the value boxes) and bold, with an arrow when the number moved.
    eng::Color boostColor{0.36f, 0.88f, 0.90f, 1.0f};
    bool hoverBlocked = false;
    eng::Ref<eng::GameObject> tmp;
    // The parts the hand face changes (from the card template's layout).
    std::vector<CardFacePart> faceParts;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the record `id` of the card's side, or one drawn from the side's selector when no id is given;
    // a card keeps the record it was first given.
    void updateCard(std::optional<int> id, eng::Ref<game::gameManager> _gameManager);
    // Takes the match's manager and the catalogue of its side (Start does it; a card rebuilt for a stored
    // match is given it at once, so that it shows its values from its first frame).
    void useManager(eng::Ref<game::gameManager> manager);
    void ApplyEventToCard(bool previewOnly);
    // The event card has left the table: the card shows its own values again, without the event's preview.
    void showOwnValues();
    void SetModifiers(int pubMod, int hpMod, bool noRespect);
    void SetShownValue(const std::string& stat, int value);
    void ShowModifier(const eng::Ref<eng::Text>& currentText, eng::Color color, bool invert);
    // Writes `shown` into the label; marked, it is drawn as changed, with "▲" or "▼" when it differs from `own`.
    void showValue(const eng::Ref<eng::Text>& label, int shown, int own, bool marked);
    bool IsCardHasBoost() const { return isCardHasBoost; }
    void IsCardHasBoost(bool value) { isCardHasBoost = value; }
    void botBack();

    // The per-frame appearance: back cover, picture size, name and face.
    void appearanceStep();
    // Shows the hand face (the player's card small in the hand) or the full one.
    void showFace(bool hand);
    bool showsHandFace() const { return handFace_; }
    // The locale key of the level's words on the hand face.
    std::string handLevelKey() const;

    // Motion and hover (card_motion.cpp, card_hover.cpp).
    void goToStart(bool force);
    eng::Routine goToStartC();
    eng::Routine setSg();
    void motionStep();  // runs every frame after the appearance step
    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;
    eng::Routine animScale();
    eng::Routine setFlagHoverToFalse();
    // Lifts the hovered card out of the hand (the lift zone asks, at its depth `depth`): from then on its
    // centre is under the finger, and the finger's gesture is this card's.
    void lift(eng::PointerEventData& e, float depth);
    // Lifted and not parked: the card is under the finger.
    bool following() const { return flagTranslate && !parked; }
    // The drag: once lifted the card follows the finger, parks below the hand line, and on release is played
    // above the table line or flies home.
    void OnBeginDrag(eng::PointerEventData&) override {}
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;
    // Tap to play (when the player has switched it on): a tap lifts the card, a tap on the table plays it.
    void OnPointerClick(eng::PointerEventData& e) override;
    // Lays the card on the player's table point: the turn counts as played.
    void playOnTable(const eng::Ref<eng::GameObject>& playerPoint);
    // The card is in the player's hand and the match would take it now.
    bool playableFromHand() const;

    // The record the card shows, from its own side's catalogue; null before it has one.
    const cardInfo* record() const { return record_; }
    // Its catalogue id; none before it has a record.
    std::optional<int> id() const { return id_; }
    // Gives the card the record `id` of its side's catalogue (a test's or a deal's choice).
    void setRecord(int id);

private:
    float _speed = 2;  // blend factor of the hover scale routine

    void EventCardInTable();
    void SetCardEventBuff(int pubMod, int hpMod, bool noRespect);
    void ResetShownValues();
    void ResetText();
    void OnShownHpChanged(int value);
    void OnShownRespectChanged(int value);
    void OnShownPublicityChanged(int value);
    void showLevel(const cardInfo& r);
    void showLevelText();  // "Level n" in the words of the face shown
    void subscribeToManager();

    const std::vector<cardInfo>* sideCatalogue() const { return type ? botCatalogue : playerCatalogue; }
    void release();

    std::optional<int> id_;
    const cardInfo* record_ = nullptr;  // into the side's catalogue; null while id_ is outside it
    bool subscribed_ = false;
    bool handFace_ = false;  // the template is built with the full face
    bool listsForWarden_ = false;  // the two catalogues have traded places for the Warden's match
    eng::Ref<game::gameManager> subscribedTo_;
};

}  // namespace game
