#pragma once
// Assembles the menu scene (build index 0) from content: the policy gate, the menu, the intro and the
// storyline over it.
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/audio/audio_clip.h"
#include "game/shell/menu_content.h"

#include <map>
#include <string>

namespace game {

inline constexpr int kMenuSceneIndex = 0;

struct StageValues;

void buildMenuScene(eng::Scene& scene, const MenuContent& menu, const StageValues& stages,
                    const std::map<std::string, eng::AudioClipRef>& sounds);

}  // namespace game
