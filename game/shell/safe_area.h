#pragma once
#include "engine/core/component.h"

namespace game {

// Fits the panel's anchors to the screen's safe area once, when the panel is created.
class SafeArea : public eng::Component {
public:
    void Awake() override;
};

}  // namespace game
