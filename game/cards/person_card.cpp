#include "game/cards/person_card.h"

#include "game/cards/bot_person_card_zoom.h"
#include "game/cards/card.h"
#include "game/cards/held_copy.h"
#include "game/cards/pointer_input.h"
#include "game/match/game_manager.h"
#include "game/onboarding/start_tutorial.h"
#include "game/shell/localised_text.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
const eng::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr int kRoutineSteps = 25;
constexpr double kStepWait = 0.002;

glm::vec3 blendScale(glm::vec3 from, float to, float fraction) {
    return glm::mix(from, glm::vec3(to), std::clamp(fraction, 0.0f, 1.0f));
}

// Shows a picture path on an image, if the card has that image.
void show(const eng::Ref<eng::Image>& image, const std::string& picture) {
    if (image) image->sprite = picture;
}

}  // namespace

personCard* draggedPersonCard(const eng::PointerEventData& e) {
    personCard* p = e.pointerDrag ? e.pointerDrag->GetComponent<personCard>() : nullptr;
    return p && p->dragging() ? p : nullptr;
}

const cardPersonInfo* personCard::record() const {
    const auto& list = isBot ? cardsBot : cards;
    if (cardId < 0 || size_t(cardId) >= list.size()) return nullptr;
    return &list[size_t(cardId)];
}

void personCard::useManager(eng::Ref<game::gameManager> manager) {
    gameManager = manager;
    // The Warden's match plays the other side's catalogue; the lists trade places once.
    if (gameManager && gameManager->sceneIndex() == 2 && !listsForWarden_) {
        std::swap(cards, cardsBot);
        listsForWarden_ = true;
    }
}

void personCard::takeValues() {
    if (const cardPersonInfo* r = record()) {
        hp = r->hp;
        publicity = r->publicity;
        respect = r->respect;
    }
}

void personCard::Start() {
    if (auto manager = scene().FindWithTag("manager")) useManager(manager->GetComponent<game::gameManager>());
    // A person in play shows its face; one in the bot's hand its back.
    ActivatePersonCardBack(!placedOnTable);
    initialParent = transform().parent();
    MainCamera = sceneCamera(scene());
    cg = GetComponent<eng::CanvasGroup>();
    updateCard();
    for (auto& part : fadingParts) {
        if (!part) continue;
        if (auto* label = part->GetComponent<eng::Text>()) colors.push_back(label->color);
        if (auto* image = part->GetComponent<eng::Image>()) colors.push_back(image->color);
    }
    // The player's person in play takes no more touches (as when it was placed by a drop).
    if (placedOnTable && !isBot) setEnabled(false);
}

void personCard::ActivatePersonCardBack(bool active) {
    if (!isBot) return;
    if (fadingParts.size() > 4 && fadingParts[4]) fadingParts[4]->SetActive(active);
}

void personCard::updateCard() {
    const cardPersonInfo* r = record();
    if (!r) {
        eng::log::error("Person card id {} is outside its catalogue; check the person catalogue of the side", cardId);
        return;
    }
    takeValues();
    show(sprite, handFace_ ? r->img2 : r->img);
    show(sprite2, r->img2);
    show(icon, r->icon);
    if (name) name->text = localisedText(runtime(), r->name);
    if (val) {
        if (hp != 0) val->text = std::to_string(hp);
        if (publicity != 0) val->text = std::to_string(publicity);
        if (respect != 0) val->text = std::to_string(respect);
    }
    if (isBot) {
        if (botPersonCardZoom) {
            botPersonCardZoom->isBot = true;
            botPersonCardZoom->gameManager = gameManager;
        }
        setEnabled(false);  // the bot's card takes pointer input only through its zoom
    }
}

void personCard::Update() {
    if (isBot || !record()) return;
    showFace(transform().localScale.x <= 0.7f);  // the face and its picture follow the card's size
}

void personCard::showFace(bool hand) {
    if (hand == handFace_) return;
    handFace_ = hand;
    showFaceLooks(faceParts, hand);
    if (const cardPersonInfo* r = record()) show(sprite, hand ? r->img2 : r->img);
}

void personCard::removeHoverCopy() {
    if (tmp) scene().Destroy(*tmp);
    tmp = nullptr;
}

void personCard::restoreColors() {
    for (size_t i = 0; i < fadingParts.size(); ++i) {
        // Colours go back by element index; a part without a recorded colour ends the loop.
        if (!fadingParts[i] || i >= colors.size()) break;
        if (auto* label = fadingParts[i]->GetComponent<eng::Text>()) label->color = colors[i];
        if (auto* image = fadingParts[i]->GetComponent<eng::Image>()) image->color = colors[i];
    }
}

void personCard::OnPointerEnter(eng::PointerEventData& e) {
    if (!somebodyTouching(*this) || isBot) return;
    auto parent = transform().parent();
    if (parent && parent->name == "PersonPiont") return;
    // A finger that carries a stat card, or still rests on one, shows no person card's copy.
    const card* held = gestureCard(e);
    if (!gameManager || (held && (held->flagTranslate || held->flagHover)) || hoverBlocked) return;

    removeHoverCopy();
    auto& copy = scene().Instantiate(gameObject(), transform().position(), kNoRotation);
    tmp = copy;
    if (auto* image = copy.GetComponent<eng::Image>()) image->raycastTarget = false;
    // The copy is a picture only: the finger must reach the table behind it.
    if (auto* group = copy.GetComponent<eng::CanvasGroup>()) group->blocksRaycasts = false;
    copy.transform().setParent(parent);

    int slot = slotIdOf(parent);
    float dx = slot == 0 ? -0.3f : slot == 5 ? 0.3f : 0.0f;
    placeHeldCopy(copy, gameObject(), glm::vec3(0.8f, 0.8f, 0.9f), dx, MainCamera.get());
    if (MainCamera) keepHeldCopyOffWhatIsRead(copy, gameObject(), *gameManager, *MainCamera);
    if (auto* copied = copy.GetComponent<personCard>()) {
        copied->dragging_ = false;
        copied->returning_ = false;
        copied->showFace(false);  // the enlarged copy shows the name and the full picture
        copied->setEnabled(false);
    }

    for (auto& part : fadingParts) {
        if (!part) continue;
        if (auto* label = part->GetComponent<eng::Text>()) label->color = kClear;
        if (auto* image = part->GetComponent<eng::Image>()) image->color = kClear;
    }
}

void personCard::OnPointerExit(eng::PointerEventData&) {
    if (!somebodyTouching(*this) || isBot) return;
    removeHoverCopy();
    restoreColors();
}

void personCard::OnBeginDrag(eng::PointerEventData& e) {
    if (isBot) return;
    if (auto parent = transform().parent()) transform().setParent(parent->transform().parent());
    if (placedOnTable) return;
    removeHoverCopy();
    restoreColors();
    if (!isDraggable) return;
    dragging_ = true;
    if (cg) cg->blocksRaycasts = false;  // so that the zone under the card receives the drop
    glm::vec3 w = MainCamera ? pointerWorld(*MainCamera, e.position) : glm::vec3(0.0f);
    glm::vec3 at = transform().position();
    offset = glm::vec3(at.x - w.x, at.y - w.y, at.z);
    StartCoroutine(animScale());
}

void personCard::OnDrag(eng::PointerEventData& e) {
    if (isBot || placedOnTable || !isDraggable || !MainCamera) return;
    glm::vec3 w = pointerWorld(*MainCamera, e.position);
    transform().setPosition(glm::vec3(w.x + offset.x, w.y + offset.y, offset.z));
}

void personCard::OnEndDrag(eng::PointerEventData&) {
    if (isBot || !isDraggable) return;
    if (cg) cg->blocksRaycasts = true;
    dragging_ = false;
    transform().setParent(initialParent);
    // Let go over anything but the table or the background (a hand card, a bar), it would stay there.
    if (!returning_ && !eng::nearlyEqual(transform().localPosition, glm::vec3(0.0f))) {
        goToStart();
        if (gameManager) gameManager->personDragMissed();
    }
}

eng::Routine personCard::animScale() {
    for (int step = 0; step < kRoutineSteps; ++step) {
        co_await eng::WaitSeconds{kStepWait};
        // A quick throw ends the drag before the 25 steps: the card must come home small.
        if (!dragging_) co_return;
        transform().localScale = blendScale(transform().localScale, 0.8f, _speed2);
    }
}

void personCard::goToStart() { StartCoroutine(goToStartC()); }

eng::Routine personCard::goToStartC() {
    returning_ = true;
    for (int step = 0; step < kRoutineSteps; ++step) {
        co_await eng::WaitSeconds{kStepWait};
        auto& t = transform();
        if (t.localPosition.x < 0.0001f) {
            t.localPosition = glm::vec3(0.0f);
            t.localScale = glm::vec3(0.4f);
            if (gameManager && !gameManager->tutorialGate().mayPlayPerson()) setEnabled(false);
        }
        if (glm::dot(t.localPosition, t.localPosition) < 1e-10f) break;
        auto parent = t.parent();
        if (parent) t.setPosition(moveTowards(t.position(), parent->transform().position(), _speed));
        t.localScale = blendScale(t.localScale, 0.4f, _speed2);
    }
    returning_ = false;
}

// Destroyed while dragged (an event effect), the card takes its copy along.
void personCard::OnDestroy() { removeHoverCopy(); }

}  // namespace game
