/*
 * Turns loaded content into scene builders and launch hooks held by the runtime.
 * loadAndRegisterScenes hands its result to registerLoadedScenes, which stops on missing content,
 * logs lesser problems, and moves the content into a shared pointer for registerScenes. The
 * builders run later, when the runtime calls them.
 */
#include "game/scenes/scenes.h"

#include "game/scenes/match_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/shell/main_menu.h"
#include "game/build_stamp.h"
#include "game/match/stored_match.h"
#include "engine/services/app_lifecycle.h"

#include "engine/core/log.h"

namespace game {

// The callbacks that use the content hold their own share of it, so it outlives this call. The
// runtime is captured by reference and must outlive its launch hooks.
void registerScenes(eng::Runtime& runtime, std::shared_ptr<const GameContent> content) {
    runtime.registerScene(kMenuSceneIndex, [content](eng::Scene& scene) {
        buildMenuScene(scene, content->menu, content->match.stages, content->sounds.clips());
    });
    runtime.onLaunch([&runtime] { mainMenu::RunAtStartup(runtime); });
    runtime.onLaunch([&runtime, content] {
        auto* file = runtime.get<StoredMatchFile>();
        // Without a StoredMatchFile service there is nothing to check or to flush on leaving.
        if (!file) return;
        const CatalogueSizes sizes{15, 3, static_cast<int>(content->match.events.size())};
        file->checkAtLaunch(runtime.settings(), sizes, buildStamp());
        // A phone may end the app in the background: the last clean point must be on the disk by then.
        if (auto* app = runtime.get<eng::AppLifecycle>()) app->leaving.subscribe([file] { file->flush(buildStamp()); });
    });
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
    // Returns before any registration, so a failed load leaves the runtime without these scenes.
    if (!loaded.content) {
        eng::log::error("The game's content does not load: {}", loaded.error);
        return loaded.error;
    }
    logContentProblems(loaded.problems);
    registerScenes(runtime, std::make_shared<const GameContent>(std::move(*loaded.content)));
    return std::nullopt;
}

void logContentProblems(const std::vector<std::string>& problems) {
    for (const auto& problem : problems) eng::log::error("Content problem (the game goes on): {}", problem);
}

}  // namespace game
