/*
 * Enabling scans the six hand slots, points the arrow at a slot with a person card and moves that
 * slot under the tutorial's upper parent. The indexes kept in lifted_ let disabling move the same
 * slots back.
 */
#include "game/onboarding/find_person_card_for_mask.h"

#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/onboarding/start_tutorial.h"

namespace game {

void FindPersonCardForMask::OnEnable() {
    auto* m = GameManager.get();
    auto* t = startTutorial.get();
    if (!m) return;
    for (int i = 0; i < 6; ++i) {
        const auto index = static_cast<size_t>(i);
        // The hand may be shorter than six, so the index is checked; Mycards is indexed directly
        // and must hold six slots.
        auto* held = index < m->cardsPlayer.size() ? m->cardsPlayer[index].get() : nullptr;
        if (!held || !held->GetComponent<personCard>()) continue;
        auto* slot = m->Mycards[index].get();
        if (!slot) continue;
        if (auto* arrow = animatedArrow.get()) {
            const glm::vec3 at = arrow->transform().position();
            // Only x follows the slot; with several person cards the arrow ends at the last one.
            arrow->transform().setPosition({slot->transform().position().x, at.y, 0.0f});
        }
        personIndex = i;
        lifted_.push_back(i);
        if (t && t->cardOutParentTransform) slot->transform().setParent(t->cardOutParentTransform, true);
    }
}

void FindPersonCardForMask::OnDisable() {
    auto* m = GameManager.get();
    auto* t = startTutorial.get();
    if (!m || !t || !t->cardBaseParentTransform) return;
    // With nothing recorded it falls back on personIndex; the loop skips a slot already under its
    // base parent.
    if (lifted_.empty()) lifted_.push_back(personIndex);
    for (int i : lifted_)
        if (i >= 0 && i < 6)
            if (auto& slot = m->Mycards[static_cast<size_t>(i)]; slot && slot->transform().parent() != t->cardBaseParentTransform)
                slot->transform().setParent(t->cardBaseParentTransform, true);
    lifted_.clear();
}

}  // namespace game
