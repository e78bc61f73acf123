#include "game/scenes/scenes.h"

#include "game/scenes/match_scene.h"

namespace game {

void registerScenes(eng::Runtime& runtime, std::shared_ptr<const GameContent> content) {
    // Scene 0, the menu, is registered here too once it is built from content.
    for (int index : {kPrisonerSceneIndex, kWardenSceneIndex})
        runtime.registerScene(index, [content](eng::Scene& scene) { buildMatchScene(scene, *content); });
}

}  // namespace game
