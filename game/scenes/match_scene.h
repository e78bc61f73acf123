#pragma once
// The match scenes: 1 for the Prisoner's side, 2 for the Warden's.
#include "engine/core/scene.h"
#include "game/scenes/game_content.h"

namespace game {

inline constexpr int kPrisonerSceneIndex = 1;
inline constexpr int kWardenSceneIndex = 2;

void buildMatchScene(eng::Scene& scene, const GameContent& content);

}  // namespace game
