// The stat card's hover: the enlarged copy above the slot while the finger rests on the card, and the
// short grace period in which the lift zone can still lift it after the finger has left.
#include "game/cards/card.h"
#include "game/cards/held_copy.h"
#include "game/cards/person_card.h"
#include "game/cards/pointer_input.h"
#include "game/match/game_manager.h"

#include "engine/core/scene.h"

#include <algorithm>

namespace game {

namespace {

const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
const eng::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

void showBadge(const std::vector<eng::Ref<eng::GameObject>>& badges, int level, bool shown) {
    if (level < 1 || size_t(level) > badges.size()) return;
    if (auto& badge = badges[size_t(level - 1)]) badge->SetActive(shown);
}

}  // namespace

void card::OnPointerEnter(eng::PointerEventData& e) {
    if (!somebodyTouching(*this)) return;
    auto* manager = gameManager.get();
    if (!manager) return;
    auto& t = transform();
    card* held = gestureCard(e);
    if ((held && held->following()) || draggedPersonCard(e) || empty || t.localPosition.y >= 0.0001f ||
        t.localPosition.x >= 0.0001f)
        return;
    // A card parked below the hand line is put back once the finger touches another one.
    if (held && held->parked) manager->goToStartAll();
    if (flagTranslate) {
        StartCoroutine(animScale());
        return;
    }
    flagHover = true;
    // A card resting in the hand takes the finger's gesture over: it is the one the lift zone lifts.
    if (eng::nearlyEqual(t.localScale, glm::vec3(0.4f))) e.pointerDrag = &gameObject();
    if (type || hoverBlocked) return;

    if (tmp) scene().Destroy(*tmp);
    auto& copy = scene().Instantiate(gameObject(), t.position(), kNoRotation);
    tmp = copy;
    copy.transform().setParent(t.parent());
    const int slot = slotIdOf(t.parent());
    float dx = slot == 5 ? 0.3f : slot == 0 ? -0.3f : 0.0f;
    // The enlarged copy shows the full face (its name, the picture and the level in words).
    if (auto* copied = copy.GetComponent<card>()) copied->showFace(false);
    placeHeldCopy(copy, gameObject(), glm::vec3(0.8f), dx, MainCamera.get());
    // The event card's rule and the turn cue stay readable beside the copy: all are read while choosing a card.
    if (MainCamera) keepHeldCopyOffWhatIsRead(copy, gameObject(), *manager, *MainCamera);
    // The copy is a picture only: the finger passes through it on its way to the lift zone.
    auto* group = copy.GetComponent<eng::CanvasGroup>();
    if (!group) group = &copy.AddComponent<eng::CanvasGroup>();
    group->blocksRaycasts = false;
    if (auto* copied = copy.GetComponent<card>()) {
        copied->flagHover = false;
        copied->flagTranslate = false;
        copied->flagGoingToStart = false;
        if (record_ && copied->sprite) copied->sprite->sprite = record_->img;
        if (copied->name) copied->name->gameObject().SetActive(true);
        copied->setEnabled(false);
    }

    showBadge(lvlSprite, level, false);
    for (auto& part : fadingParts) {
        if (!part) break;
        if (auto* label = part->GetComponent<eng::Text>()) label->color = kClear;
        if (auto* image = part->GetComponent<eng::Image>()) image->color = kClear;
    }
}

void card::OnPointerExit(eng::PointerEventData&) {
    if (empty || type) return;
    StartCoroutine(setFlagHoverToFalse());
    if (tmp) scene().Destroy(*tmp);
    tmp = nullptr;
    if (baseColors.size() >= 2)
        for (auto& part : fadingParts) {
            if (!part) break;
            if (auto* label = part->GetComponent<eng::Text>()) label->color = baseColors[1];
            if (auto* image = part->GetComponent<eng::Image>()) image->color = baseColors[0];
        }
    showBadge(lvlSprite, level, true);
    if (!flagTranslate && cg) cg->blocksRaycasts = true;
    ApplyEventToCard(true);
}

eng::Routine card::setFlagHoverToFalse() {
    co_await eng::WaitSeconds{0.05};
    flagHover = false;
}

eng::Routine card::animScale() {
    for (int step = 0; step < 25; ++step) {
        co_await eng::WaitSeconds{0.002};
        if (!empty) transform().localScale = glm::mix(transform().localScale, glm::vec3(0.8f), std::clamp(_speed, 0.0f, 1.0f));
    }
}

}  // namespace game
