#pragma once
// The tutorial of a match scene: the controller's panels, glows, parents and pulse, the dark layer with
// its window, each panel's focus, and the person-card pointer.
#include "engine/core/scene.h"
#include "game/scenes/game_content.h"
#include "game/scenes/layout_builder.h"

namespace game {

class gameManager;
class StartTutorial;

void buildTutorial(eng::Scene& scene, const GameContent& content, const BuiltLayout& built, gameManager& m,
                   StartTutorial& t);

}  // namespace game
