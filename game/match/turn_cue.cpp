/*
 * Polls the match for its turn phase and shows the matching localised line, hiding the label's
 * object while the phase is none. The active state and the text are written only when they differ
 * from what is already there.
 */
#include "game/match/turn_cue.h"

#include "engine/core/runtime.h"
#include "game/match/game_manager.h"
#include "game/shell/localised_text.h"

namespace game {

void TurnCue::Update() {
    auto* m = manager.get();
    auto* text = label.get();
    if (!m || !text) return;
    const TurnPhase phase = m->turnPhase();
    const bool wanted = phase != TurnPhase::none;
    if (text->gameObject().activeSelf() != wanted) text->gameObject().SetActive(wanted);
    if (!wanted) return;
    // The last two branches take every phase other than player and resolving, so a phase added
    // later would read as the bot's turn.
    const char* key = phase == TurnPhase::player ? "match.turn.player"
                      : phase == TurnPhase::resolving ? "match.turn.resolving"
                      : warden                         ? "match.turn.bot.warden"
                                                       : "match.turn.bot";
    std::string shown = localisedText(runtime(), key);
    if (text->text != shown) text->text = std::move(shown);
}

}  // namespace game
