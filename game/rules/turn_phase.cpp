#include "game/rules/turn_phase.h"

namespace game {

TurnPhase turnPhase(const TurnFacts& f) {
    if (f.matchOver || f.guided) return TurnPhase::none;
    if (f.resolving || (f.playerPlayed && f.botPlayed)) return TurnPhase::resolving;
    if (f.botMoving || f.playerPlayed) return TurnPhase::bot;
    if (f.botPlayed) return TurnPhase::player;
    return f.botDue ? TurnPhase::bot : TurnPhase::player;
}

const char* turnPhaseName(TurnPhase phase) {
    switch (phase) {
        case TurnPhase::player: return "player";
        case TurnPhase::bot: return "bot";
        case TurnPhase::resolving: return "resolving";
        case TurnPhase::none: break;
    }
    return "";
}

}  // namespace game
