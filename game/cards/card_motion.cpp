// The stat card's motion: following the finger once lifted, parking below the hand line, being played
// above the table line, and flying home to its slot.
#include "game/cards/card.h"
#include "game/cards/drop_table.h"
#include "game/cards/pointer_input.h"
#include "game/match/game_manager.h"
#include "game/shell/player_settings.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <optional>

namespace game {

namespace {

const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
constexpr float kHandScale = 0.4f;
constexpr float kLiftedScale = 0.5f;  // a card lifted by a tap stands out from the hand

std::optional<float> heightOfTagged(eng::Scene& scene, const char* tag) {
    auto marker = scene.FindWithTag(tag);
    if (!marker) return std::nullopt;
    return marker->transform().position().y;
}

DropTable* tableZone(eng::Scene& scene) {
    auto table = scene.FindWithTag("table");
    return table ? table->GetComponent<DropTable>() : nullptr;
}

// Released over its point the card is played, also where the point reaches below the table line (a tall
// phone's spread table).
bool overPoint(const eng::GameObject& point, const eng::Transform& card) {
    const auto* rect = point.GetComponent<eng::RectTransform>();
    return rect && rect->containsWorldPoint(card.position());
}

}  // namespace

void card::motionStep() {
    auto& t = transform();
    // A drag's end that never came (the finger lifted while the match was held by a panel) ends it now.
    if (!somebodyTouching(*this) && !type && flagTranslate) release();

    const bool onTable = onPlayerTable(t);
    if (onTable && !empty) t.localScale = glm::vec3(0.8f);
    if (!flagTranslate && !type && !onTable && !eng::nearlyEqual(t.localPosition, glm::vec3(0.0f))) goToStart(false);
}

void card::lift(eng::PointerEventData& e, float depth) {
    if (!MainCamera) return;
    flagTranslate = true;
    parked = false;
    e.pointerDrag = &gameObject();
    liftDepth = depth;
    glm::vec3 w = pointerWorld(*MainCamera, e.position);
    transform().setPosition(glm::vec3(w.x, w.y, liftDepth));
}

void card::OnDrag(eng::PointerEventData& e) {
    if (type || !flagTranslate || !MainCamera) return;
    auto& t = transform();
    auto handLine = heightOfTagged(scene(), "handTrigger");
    float h = handLine.value_or(0.0f);
    float y = t.position().y;
    if (handLine && y > h) flagGoToHand = true;
    if (handLine && y < h && flagGoToHand) {
        // Brought back below the hand line: the card parks and waits where it is.
        flagGoToHand = false;
        if (cg) cg->blocksRaycasts = true;
        parked = true;
        return;
    }

    if (cg) cg->blocksRaycasts = false;
    t.setRotation(kNoRotation);
    glm::vec3 w = pointerWorld(*MainCamera, e.position);
    glm::vec3 p(w.x, w.y, liftDepth);
    if (parked) {
        // Above the hand line again: it is picked up and follows from the next move on.
        if (handLine && p.y > h) parked = false;
        return;
    }
    t.setPosition(p);
    if (!eng::nearlyEqual(t.localScale, glm::vec3(0.8f))) t.localScale = glm::vec3(0.8f);
    if (auto* zone = tableZone(scene())) zone->cardHov = this;
}

void card::OnEndDrag(eng::PointerEventData&) {
    if (!type && flagTranslate) release();
}

void card::release() {
    auto& t = transform();
    flagTranslate = false;
    parked = false;
    auto tableLine = heightOfTagged(scene(), "tableTrigger");
    auto* zone = tableZone(scene());
    if (zone && zone->playerPoint && ((tableLine && t.position().y > *tableLine) || overPoint(*zone->playerPoint, t))) {
        playOnTable(zone->playerPoint);
    } else if (!onPlayerTable(t)) {
        goToStart(false);
        StartCoroutine(setSg());
        t.setRotation(startRotation);
    }
}

void card::playOnTable(const eng::Ref<eng::GameObject>& playerPoint) {
    auto& t = transform();
    if (auto* manager = gameManager.get()) {
        manager->cardMy = this;
        if (manager->tapLifted == this) manager->tapLifted = nullptr;
    }
    t.setParent(playerPoint);
    t.localPosition = glm::vec3(0.0f);
    t.setRotation(kNoRotation);
    ApplyEventToCard(false);
    vibrateIfWanted(runtime(), kPlayVibrationMs);
}

bool card::playableFromHand() const {
    const auto* manager = gameManager.get();
    return manager && !type && !empty && !flagBeingDealt && manager->state().flagPlaying && !manager->state().flagEndgame &&
           !manager->cardMy && slotIdOf(transform().parent()) >= 0;
}

void card::OnPointerClick(eng::PointerEventData&) {
    auto* manager = gameManager.get();
    if (!manager || !readPlayerSettings(runtime().settings()).tapToPlay || !playableFromHand()) return;
    // A second tap on the lifted card puts it down again; a tap on another lifts that one instead.
    card* previous = manager->tapLifted.get();
    if (previous) previous->transform().localScale = glm::vec3(kHandScale);
    manager->tapLifted = previous == this ? nullptr : this;
    if (previous != this) transform().localScale = glm::vec3(kLiftedScale);
}

void card::goToStart(bool force) {
    if (flagBeingDealt) return;
    if (!flagTranslate) {
        if (!flagGoingToStart) StartCoroutine(goToStartC());
        return;
    }
    if (!force) return;
    flagTranslate = false;
    flagGoToHand = false;
    parked = false;
    transform().setRotation(startRotation);
    if (cg) cg->blocksRaycasts = true;
    if (!flagGoingToStart) StartCoroutine(goToStartC());
}

eng::Routine card::goToStartC() {
    auto& t = transform();
    if (t.localPosition == glm::vec3(0.0f)) {
        flagGoingToStart = false;
        co_return;
    }
    flagGoingToStart = true;
    co_await eng::NextFrame{};
    for (;;) {
        // Home is judged in world units too: on a tall screen the slot's own units are so small that a card
        // moved exactly home in the world lands a float's error away in them, and would never arrive.
        auto slot = t.parent();
        if (glm::length(t.localPosition) < 0.0001f || (slot && eng::nearlyEqual(t.position(), slot->transform().position()))) {
            t.localPosition = glm::vec3(0.0f);
            if (onPlayerTable(t)) {
                t.localScale = glm::vec3(0.8f);
                t.setRotation(kNoRotation);
            } else {
                t.localScale = glm::vec3(0.4f);
            }
            flagGoingToStart = false;
            co_return;
        }
        auto parent = t.parent();
        if (!type && !flagTranslate && !flagHover && parent) {
            float speed = gameManager ? gameManager->speedCards : 15.0f;
            float d = 2.0f * speed * clock().deltaTime;
            glm::vec3 home = parent->transform().position();
            float D = glm::distance(t.position(), home);
            t.setPosition(moveTowards(t.position(), home, d));
            float fraction = D > 0.0f ? std::min(1.0f, d / D) : 1.0f;
            t.localScale = glm::mix(t.localScale, glm::vec3(0.4f), fraction);
        }
        if (t.localPosition == glm::vec3(0.0f)) {
            flagGoingToStart = false;
            co_return;
        }
        flagGoingToStart = true;
        co_await eng::NextFrame{};
    }
}

eng::Routine card::setSg() {
    co_await eng::WaitSeconds{0.25};
    if (cg) cg->blocksRaycasts = true;
}

void gameManager::goToStartAll() {
    for (size_t i = 0; i < 6 && i < cardsPlayer.size(); ++i) {
        if (!cardsPlayer[i]) continue;
        if (auto* c = cardsPlayer[i]->GetComponent<game::card>()) c->goToStart(true);
    }
}

}  // namespace game
