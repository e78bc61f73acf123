/*
 * Gives one back press one meaning, chosen by what is on screen. BackKey passes the press to
 * onBack, and the functions below test panels in a fixed order, acting on the first that shows and
 * returning at once.
 */
#include "game/shell/back_key.h"

#include "engine/core/runtime.h"
#include "engine/input/touch.h"
#include "engine/services/app_lifecycle.h"
#include "game/match/game_manager.h"
#include "game/onboarding/intro.h"
#include "game/onboarding/storyline.h"
#include "game/shell/main_menu.h"

namespace game {
namespace {

bool shown(const eng::Ref<eng::GameObject>& object) { return object && object->activeInHierarchy(); }
bool sliding(const eng::Ref<WindowAnimation>& slider) { return slider && slider->IsAnimating; }

}  // namespace

void BackKey::Update() {
    auto* input = runtime().get<eng::Input>();
    if (input && input->backPressed() && onBack) onBack();
}

bool closeShownPanel(const std::vector<ClosablePanel>& panels) {
    for (const auto& p : panels)
        if (shown(p.panel)) {
            // Returning here keeps one press from closing two panels.
            p.close();
            return true;
        }
    return false;
}

void menuBack(eng::Runtime& runtime, mainMenu* menu, StartIntro* intro, Storyline* story) {
    if (menu && shown(menu->about)) {
        menu->ShowAbout();  // closes it, back to the policy gate when that is still open
        return;
    }
    if (story && story->IsStoryShowing) {
        // A press during a slide is swallowed, so it neither skips a page nor falls through to
        // quitting.
        if (sliding(story->windowAnimation)) return;
        if (story->currentScreenIndex > 0)
            story->ShowPreviousScreen();
        else
            story->CloseStory();
        return;
    }
    if (intro && !intro->isIntroEnd && shown(intro->introBackground)) {
        // The intro is seen once, to its close button: back only pages it back.
        if (!sliding(intro->windowAnimation) && intro->currentScreenIndex > 0) intro->ShowPreviousScreen();
        // Returns even when nothing was paged, otherwise a press on the intro's first page would
        // end the app.
        return;
    }
    if (auto* app = runtime.get<eng::AppLifecycle>()) app->quit();
}

void matchBack(gameManager& match) {
    // Tested first because the exit panel can lie over the result or the help; the same call opens
    // it at the end.
    if (shown(match.panelExit)) {
        match.ShowPanelExit();  // "no"
        return;
    }
    if (shown(match.resultImg)) {
        match.Exit();  // "Menu"
        return;
    }
    if (shown(match.panelHelp)) {
        match.ShowPanelHelp();
        return;
    }
    match.ShowPanelExit();
}

}  // namespace game
