/*
 * Keeps the sheet active through a set of panel names, so a repeated hold counts once and a second
 * release, as from OnDisable and then OnDestroy, removes nothing more.
 */
#include "game/shell/panel_backdrop.h"

namespace game {

void PanelBackdrop::hold(const std::string& panel) {
    holders_.insert(panel);
    gameObject().SetActive(true);
}

void PanelBackdrop::release(const std::string& panel) {
    holders_.erase(panel);
    if (holders_.empty()) gameObject().SetActive(false);
}

void ShowsBackdrop::OnEnable() {
    if (backdrop) backdrop->hold(gameObject().name);
}

void ShowsBackdrop::OnDisable() {
    if (backdrop) backdrop->release(gameObject().name);
}

void ShowsBackdrop::OnDestroy() {
    if (backdrop) backdrop->release(gameObject().name);
}

}  // namespace game
