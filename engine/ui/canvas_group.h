#pragma once
#include "engine/core/component.h"

namespace eng {

// An input group over an element and its subtree.
class CanvasGroup : public Component {
public:
    // When false, the pointer does not see this subtree: events and drops reach what lies under it.
    bool blocksRaycasts = true;
    float alpha = 1.0f;  // multiplies the subtree's opacity
};

}  // namespace eng
