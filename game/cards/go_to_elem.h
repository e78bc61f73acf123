#pragma once
// Aligns its own object once, when it starts, on the world position of `target`.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class goToElem : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;

    void Start() override;
};

}  // namespace game
