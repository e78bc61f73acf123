#pragma once
// Registers every scene of the game with the runtime, by build index.
#include "engine/core/runtime.h"
#include "game/scenes/game_content.h"

#include <memory>

namespace game {

void registerScenes(eng::Runtime& runtime, std::shared_ptr<const GameContent> content);

}  // namespace game
