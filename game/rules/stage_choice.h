#pragma once
// The player's progress stage from the stored numbers of played and won matches.
#include "game/rules/stage_values.h"

namespace game {

// The last stage: it opens the Warden's side.
inline constexpr int kLastStage = 4;

// The stage (1..kLastStage) after `played` matches with `wins` won, by the thresholds in `values`: each of
// stages 3 and 4 is reached by either count, stage 2 by one win or by the played matches alone.
int stageFor(const StageValues& values, int played, int wins);

}  // namespace game
