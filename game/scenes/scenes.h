#pragma once
// Registers every scene of the game with the runtime, by build index.
#include "engine/core/runtime.h"
#include "game/scenes/game_content.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game {

void registerScenes(eng::Runtime& runtime, std::shared_ptr<const GameContent> content);

}  // namespace game

namespace game {

// Loads and checks the content under `contentDir` and registers the scenes built from it. On a content
// problem nothing is registered, the problem is logged as an error and returned (one line naming the
// file and the field); the caller stops the game with it. `sounds` says when the clips are rendered.
std::optional<std::string> loadAndRegisterScenes(eng::Runtime& runtime, const std::filesystem::path& contentDir,
                                                 eng::SoundBankLoading sounds = eng::SoundBankLoading::Now);
// The same for content loaded earlier (by loadGameContent, which may run on another thread).
std::optional<std::string> registerLoadedScenes(eng::Runtime& runtime, GameContentResult loaded);
// Logs the content's problems, one error line each; the game goes on.
void logContentProblems(const std::vector<std::string>& problems);

}  // namespace game
