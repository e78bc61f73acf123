#include "game/onboarding/start_tutorial.h"

#include "engine/core/runtime.h"

namespace game {

void StartTutorial::Awake() {
    if (runtime().settings().GetInt("Education", 0) == 0) {
        IsEducation = true;
        IsEducation2 = true;
        isFirstParty = true;
    }
}

void StartTutorial::showPanel(size_t index, bool shown) {
    if (index < TutorialPanels.size())
        if (auto* p = TutorialPanels[index].get()) p->SetActive(shown);
}

bool StartTutorial::panelShown(size_t index) const {
    if (index >= TutorialPanels.size()) return false;
    auto* p = TutorialPanels[index].get();
    return p && p->activeSelf();
}

void StartTutorial::setCanvasRay(bool on) {
    if (auto* c = Canvas1Ray.get()) c->pointerInput = on;
}

}  // namespace game
