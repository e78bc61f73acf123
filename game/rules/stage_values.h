#pragma once
// The progress stages' numbers as content/catalogue/stages.json gives them: the bars' starting values per
// stage and the played and won counts that reach stages 2, 3 and 4.
#include <vector>

namespace game {

struct StageValues {
    // Entry k belongs to stage k + 1.
    std::vector<float> hpValues;
    std::vector<float> publicityValues;
    int step2PayedTimes = 2;
    int step2TotalWins = 1;
    int step3PayedTimes = 6;
    int step3TotalWins = 3;
    int step4PayedTimes = 12;
    int step4TotalWins = 6;
};

}  // namespace game
