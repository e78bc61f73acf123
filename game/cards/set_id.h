#pragma once
// The slot marker: gives a hand slot its index 0..5, read as the slot id by the hover, the lift zone and
// the hover copy's sideways shift.
#include "engine/core/component.h"

namespace game {

class SetId : public eng::Component {
public:
    int id = 0;
};

}  // namespace game
