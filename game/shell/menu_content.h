#pragma once
// What the menu scene is built from: its layout and its tuning in content/settings.json.
#include "engine/ui/color.h"
#include "game/content/layout.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct MenuSettings {
    std::string siteAddress = "https://example.org/three-bars";  // http or https only
    std::string reportAddress = "threebars@example.org";          // where the player may mail an error report
    float minDistanceForSwipe = 60;  // screen pixels; 0 would make every tap a swipe
    float pageSlideSeconds = 1;
    eng::Color dotColor{0.45f, 0.42f, 0.38f, 0.5f};  // the dots of the pages not shown
};

struct MenuContent {
    Layout layout;
    MenuSettings settings;
    Layout panels;  // layout/panels.json: the settings and statistics panels, shown in the menu and the match
};

struct MenuContentResult {
    std::optional<MenuContent> content;
    std::string error;  // one line naming the file and the field
};

// The layout elements the menu scene gives a role to.
const std::vector<std::string>& menuLayoutNames();
// Pages of the storyline told at progress stage `stage` (2, 3 or 4), by element name.
std::vector<std::string> storyPageNames(const Layout& layout, int stage);

// Reads settings.json leniently: a missing file or a bad field is logged and its default kept.
MenuSettings loadMenuSettings(const std::filesystem::path& contentDir);
// Reads layout/menu.json (strictly: a missing element stops the game at start) and settings.json.
MenuContentResult loadMenuContent(const std::filesystem::path& contentDir);

}  // namespace game
