#pragma once
// Everything the scenes are built from, loaded and checked once at start.
#include "engine/audio/audio_clip.h"
#include "game/content/layout.h"
#include "game/content/match_content.h"
#include "game/shell/menu_content.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace game {

struct GameContent {
    MatchContent match;
    Layout matchLayout;
    MenuContent menu;
    std::map<std::string, eng::AudioClipRef> sounds;
};

struct GameContentResult {
    std::optional<GameContent> content;
    std::string error;  // one line naming the file and the field
};

// The layout elements and templates the match scenes give a role to.
const std::vector<std::string>& matchLayoutNames();
const std::vector<std::string>& matchLayoutTemplates();

GameContentResult loadGameContent(const std::filesystem::path& contentDir);

}  // namespace game
