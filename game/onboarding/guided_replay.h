#pragma once
// Replaying the guided first match, asked for from the settings. The wish is held in memory only: the
// stored "Education" stays as it is, and the replayed match changes no counter, stage or statistic.
#include "engine/core/runtime.h"

namespace game {

// The runtime service that carries the wish from the menu to the match scene.
struct GuidedReplay {
    bool active = false;
};

// The guided match is due: the player has not finished it yet, or is replaying it.
bool guidedMatchDue(eng::Runtime& runtime);
// The match being played is a replay of the guided match: nothing of it is stored.
bool replayingGuidedMatch(const eng::Runtime& runtime);
// Starts the replay: the Prisoner's match scene loads with the guide from its first step.
void startGuidedReplay(eng::Runtime& runtime);
// Back in the menu the replay is over.
void endGuidedReplay(eng::Runtime& runtime);

}  // namespace game
