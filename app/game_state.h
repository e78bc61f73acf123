#pragma once
// The game's state as the automation's `state` command prints it: one JSON object per scene kind.
#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

namespace eng {
class Runtime;
class Scene;
}  // namespace eng

namespace game {
class gameManager;
}

namespace app {

// Which fields a caller needs; the costly ones (hands, table cards, panels) are made only when wanted.
using Wanted = std::function<bool(std::string_view field)>;

// A match scene: the manager's bars, counters, flags, hands and table, the tutorial's step and flags.
nlohmann::json matchState(game::gameManager& m, const Wanted& want);
// The menu scene: the chef button's presses, the language button's index.
nlohmann::json menuState(eng::Scene& scene);
// Every scene: the stored match "Continue" would rebuild ({"id", "scene", "cleanPoints", "point"}), or null.
nlohmann::json storedMatchState(eng::Runtime& rt);
// Names of the panels, screens and bubbles shown now, in a fixed order: those the scene's controllers
// know of, then any object tagged "panel".
nlohmann::json shownPanels(eng::Scene& scene);

}  // namespace app
