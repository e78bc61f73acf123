#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <set>
#include <string>

namespace game {

// The dark sheet under the panels that open over a match (help, leave, settings). It shows while any of
// them shows, so what lies under a panel (the table, a box of the guided match) is hidden around its edges
// instead of showing cut through its letters there. It only darkens: touches go on to whatever is under it.
class PanelBackdrop : public eng::Component {
public:
    // `panel` shows or hides; the sheet shows while any panel is held.
    void hold(const std::string& panel);
    void release(const std::string& panel);
    bool held() const { return !holders_.empty(); }

private:
    std::set<std::string> holders_;
};

// Holds `backdrop` while its own object shows.
class ShowsBackdrop : public eng::Component {
public:
    eng::Ref<PanelBackdrop> backdrop;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace game
