/*
 * Keeps a table of base hp and publicity per stage, numbered from 1, and the stage the player's
 * stored counts lead to. Awake must run after values is filled, since it builds the table from
 * them.
 */
#include "game/match/base_game_configuration.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/rules/stage_choice.h"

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
    currentStage = stageFor(values, settings.GetInt("played_times", 0), settings.GetInt("total_wins", 0));
}

// A stage without an entry is not fatal: it logs a warning and gives 20 hp and 0 publicity.
std::pair<float, float> BaseGameConfiguration::GetConfigurationByStage(int stepNumber) {
    if (stepNumber == 0) stepNumber = currentStage;
    auto it = stageConfigurations.find(stepNumber);
    if (it != stageConfigurations.end()) return it->second;
    eng::log::warning("Step configuration for step({0}) does not exist.", stepNumber);
    return {20.0f, 0.0f};
}

}  // namespace game
