#pragma once
#include "app/automation.h"

namespace app {

// Reads the match and menu scenes' state and performs the match gestures for the automation driver.
class ThreeBarsAutomation : public GameAutomation {
public:
    nlohmann::json state(eng::Runtime& runtime, const std::string& only) override;
    GesturePlan playCard(eng::Runtime& runtime, int slot) override;
    GesturePlan dragPerson(eng::Runtime& runtime, int slot) override;
    GesturePlan holdCard(eng::Runtime& runtime, int slot) override;
    bool playMatch(DriverTarget& target, float dt, double maxSeconds, std::string& error) override;
};

}  // namespace app
