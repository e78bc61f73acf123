#pragma once
#include "app/automation.h"

namespace app {

// Reads the match and menu scenes' state and performs the match gestures for the automation driver.
// Panels, screens and bubbles report themselves in `shown` by carrying the tag "panel".
class ThreeBarsAutomation : public GameAutomation {
public:
    nlohmann::json state(eng::Runtime& runtime) override;
    Gesture playCard(eng::Runtime& runtime, int slot, std::string& error) override;
    Gesture dragPerson(eng::Runtime& runtime, int slot, std::string& error) override;
};

}  // namespace app
