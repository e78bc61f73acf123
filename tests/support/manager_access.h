#pragma once
// Tests put a match into a given state. Game code outside the match manager reads the state through
// gameManager::state() and changes it through the manager's named operations only; a test that builds a
// situation writes the fields here.
#include "game/match/game_manager.h"

namespace game {

struct ManagerTestAccess {
    static MatchState& state(gameManager& m) { return m; }
};

inline MatchState& testState(gameManager& m) { return ManagerTestAccess::state(m); }

}  // namespace game
