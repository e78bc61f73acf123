/*
 * Gathers the screen rectangles of the event card's rule and of the turn cue, then lets
 * keepOffRects shift the copy away from them.
 */
#include "game/cards/held_copy.h"

#include "game/cards/pointer_input.h"
#include "game/match/game_manager.h"
#include "game/match/turn_cue.h"
#include "game/resolution/event_card.h"

#include <vector>

namespace game {

void keepHeldCopyOffWhatIsRead(eng::GameObject& copy, const eng::GameObject& held, const gameManager& manager,
                               const eng::Camera& camera) {
    std::vector<eng::Rect> read;
    // The rule counts with its whole frame, the cue below only with its drawn words and only while
    // it is active.
    if (manager.eventCard && manager.eventCard->ruleText)
        read.push_back(screenRect(manager.eventCard->ruleText->gameObject(), camera));
    const auto* cue = manager.GetComponent<TurnCue>();
    if (const eng::Text* words = cue ? cue->label.get() : nullptr; words && words->gameObject().activeInHierarchy())
        if (auto drawn = drawnTextRect(*words, camera)) read.push_back(*drawn);
    if (!read.empty()) keepOffRects(copy, read, held, camera);
}

}  // namespace game
