#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <functional>
#include <vector>

namespace game {

class gameManager;
class mainMenu;
class StartIntro;
class Storyline;

// Hears the back press (Android's back key, Escape on a desktop, the browser's back) once a frame and
// hands it to its scene's meaning of back.
class BackKey : public eng::Component {
public:
    std::function<void()> onBack;
    void Update() override;
};

// A panel that back closes while it shows: the panel, and how it closes.
struct ClosablePanel {
    eng::Ref<eng::GameObject> panel;
    std::function<void()> close;
};
// Closes the first of `panels` that shows (list them topmost first); false when none shows.
bool closeShownPanel(const std::vector<ClosablePanel>& panels);

// Back in the menu (after its settings, statistics and notice panels, which the scene closes first): closes
// the about page; pages a story back, closing it from its first page; pages the
// first-run intro back and stays on its first page; on the policy gate and the menu proper the game ends
// where a game may end itself (not in a browser).
void menuBack(eng::Runtime& runtime, mainMenu* menu, StartIntro* intro, Storyline* story);
// Back in a match: "no" on the exit panel, "Menu" on the result, closes the help; otherwise (nothing open,
// or a panel of the guided match, which it never skips) it opens the exit panel, drawn above everything.
void matchBack(gameManager& match);

}  // namespace game
