#include "game/scenes/scenes.h"

#include "game/scenes/match_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/shell/main_menu.h"

#include "engine/core/log.h"

namespace game {

void registerScenes(eng::Runtime& runtime, std::shared_ptr<const GameContent> content) {
    runtime.registerScene(kMenuSceneIndex, [content](eng::Scene& scene) {
        buildMenuScene(scene, content->menu, content->match.stages, content->sounds.clips());
    });
    runtime.onLaunch([&runtime] { mainMenu::RunAtStartup(runtime); });
    for (int index : {kPrisonerSceneIndex, kWardenSceneIndex})
        runtime.registerScene(index, [content](eng::Scene& scene) { buildMatchScene(scene, *content); });
}

}  // namespace game

namespace game {

std::optional<std::string> loadAndRegisterScenes(eng::Runtime& runtime, const std::filesystem::path& contentDir,
                                                 eng::SoundBankLoading sounds) {
    return registerLoadedScenes(runtime, loadGameContent(contentDir, sounds));
}

std::optional<std::string> registerLoadedScenes(eng::Runtime& runtime, GameContentResult loaded) {
    if (!loaded.content) {
        eng::log::error("The game's content does not load: {}", loaded.error);
        return loaded.error;
    }
    for (const auto& problem : loaded.problems) eng::log::error("Content problem (the game goes on): {}", problem);
    registerScenes(runtime, std::make_shared<const GameContent>(std::move(*loaded.content)));
    return std::nullopt;
}

}  // namespace game
