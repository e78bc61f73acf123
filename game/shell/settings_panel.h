#pragma once
// The settings panel (from the gear in the menu and in a match) and the statistics panel (from the menu),
// both built from layout/panels.json. Every change is stored at once and applied at once.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/scenes/layout_builder.h"
#include "game/shell/locale_switcher.h"

#include <functional>
#include <string>

namespace game {

class SettingsPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> panel;
    eng::Ref<LocaleSwitcher> language;
    bool matchScene = false;
    // The scene starts or stops its music when the player switches it (the menu's theme or the match's).
    std::function<void(bool on)> onMusicSwitched;

    void Toggle();
    // What the panel's button bound to `operation` does; false for a name it does not know.
    bool Press(const std::string& operation);
    // Shows the stored values on the panel's buttons.
    void refresh();

    // The value labels, by element name, found when the panel is built.
    BuiltLayout built;

private:
    void setText(const std::string& element, const std::string& text);
    void setKey(const std::string& element, const std::string& key);
    void step(const char* key, int delta);
    void flip(const char* key, int defaultValue);
};

class StatisticsPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> panel;
    BuiltLayout built;
    void Toggle();
    // Shows the stored statistics.
    void refresh();
};

// Builds the settings panel under `parent` and binds its buttons; `matchScene` makes the panel hold the
// match's clock while it is shown.
SettingsPanel& buildSettingsPanel(eng::Scene& scene, const LayoutNode& node, eng::Ref<eng::GameObject> parent,
                                  bool matchScene, eng::Ref<LocaleSwitcher> language = nullptr);
StatisticsPanel& buildStatisticsPanel(eng::Scene& scene, const LayoutNode& node, eng::Ref<eng::GameObject> parent);

}  // namespace game
