#include "game/rules/stage_choice.h"

namespace game {

int stageFor(const StageValues& values, int played, int wins) {
    int stage = 2;
    if (played < values.step2PayedTimes) stage = wins < values.step2TotalWins ? 1 : 2;
    if (played >= values.step3PayedTimes || wins >= values.step3TotalWins) stage = 3;
    if (played >= values.step4PayedTimes || wins >= values.step4TotalWins) stage = kLastStage;
    return stage;
}

}  // namespace game
