#include "game/match/base_game_configuration.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <algorithm>

namespace game {

void BaseGameConfiguration::Awake() {
    stageConfigurations.clear();
    // A shorter publicity list is a content error the loader reports; here the missing stages just fall back.
    const size_t n = std::min(values.hpValues.size(), values.publicityValues.size());
    for (size_t k = 0; k < n; ++k)
        stageConfigurations[static_cast<int>(k) + 1] = {values.hpValues[k], values.publicityValues[k]};
    ActualizeStageConfigurations();
}

void BaseGameConfiguration::ActualizeStageConfigurations() {
    const auto& settings = runtime().settings();
    const int played = settings.GetInt("played_times", 0);
    const int wins = settings.GetInt("total_wins", 0);
    if (played < values.step2PayedTimes)
        currentStage = wins < values.step2TotalWins ? 1 : 2;
    else
        currentStage = 2;
    if (played >= values.step3PayedTimes || wins >= values.step3TotalWins) currentStage = 3;
    if (played >= values.step4PayedTimes || wins >= values.step4TotalWins) currentStage = 4;
}

std::pair<float, float> BaseGameConfiguration::GetConfigurationByStage(int stepNumber) {
    if (stepNumber == 0) stepNumber = currentStage;
    auto it = stageConfigurations.find(stepNumber);
    if (it != stageConfigurations.end()) return it->second;
    eng::log::warning("Step configuration for step({0}) does not exist.", stepNumber);
    return {20.0f, 0.0f};
}

}  // namespace game
