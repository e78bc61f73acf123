#pragma once
// The player's progress stage as the match scene sees it: the stored counts read, the stage chosen by its rule
// (game/rules/stage_choice.h), and each stage's base bars.
#include "engine/core/component.h"
#include "game/rules/stage_values.h"

#include <map>
#include <utility>
#include <vector>

namespace game {

class BaseGameConfiguration : public eng::Component {
public:
    StageValues values;

    // Builds the stage table and computes the current stage.
    void Awake() override;
    void ActualizeStageConfigurations();
    // (base hp, base publicity) of a stage; 0 stands for the current stage.
    std::pair<float, float> GetConfigurationByStage(int stepNumber);
    int CurrentStage() const { return currentStage; }

    const std::map<int, std::pair<float, float>>& configurations() const { return stageConfigurations; }

private:
    int currentStage = 0;  // Current Game Stage
    std::map<int, std::pair<float, float>> stageConfigurations;
};

}  // namespace game
