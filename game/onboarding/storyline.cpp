/*
 * Shows a paged story when the player's progress passes the value saved under "Storyline", then
 * hands the screen back to the menu's animation. Awake subscribes to swipes and runs the check;
 * ShowStory saves the new value and opens the current page. Swipes, taps and the page button all
 * pass pagingAllowed before they move currentScreenIndex's page or close the story.
 */
#include "game/onboarding/storyline.h"

#include "game/match/base_game_configuration.h"

namespace game {

void Storyline::Awake() {
    if (swipeDetector) swipeDetector->OnSwipe.subscribe(this, &Storyline::HandleSwipe);
    const int stage = baseGameConfiguration ? baseGameConfiguration->CurrentStage() : 1;
    // Stories are numbered one below the stage: stage 4 asks for story 3, while stage 1 asks for
    // 0, which is not above the default saved value, so nothing shows.
    CheckShowStage(stage - 1, true);
}

void Storyline::OnDestroy() {
    if (swipeDetector) swipeDetector->OnSwipe.unsubscribe(this, &Storyline::HandleSwipe);
}

void Storyline::Initialize() { lastStoryValue = runtime().settings().GetInt("Storyline", 0); }

void Storyline::CheckShowStage(int currentStage, bool isShowImmediately) {
    // Rereading the setting drops a lastStoryValue raised by an earlier check whose story was not
    // shown, so that story stays due.
    Initialize();
    if (lastStoryValue < currentStage) {
        lastStoryValue = currentStage;
        currentScreenIndex = 0;
        if (currentStage == 3) introScreensTemp = introScreens_3;
        if (currentStage == 2) introScreensTemp = introScreens_2;
        if (currentStage == 1) introScreensTemp = introScreens_1;
        if (isShowImmediately) ShowStory();
    } else if (runtime().settings().GetInt("Intro", 0) != 0) {
        if (animator) animator->setEnabled(true);
    }
}

void Storyline::ShowStory() {
    IsStoryShowing = true;
    if (introBackground) introBackground->SetActive(true);
    ShowCurrentScreen();
    // Only the dots of this story: a shorter story must not leave spare dots on the menu.
    for (size_t i = 0; i < introNumberIndication.size(); ++i)
        if (introNumberIndication[i]) introNumberIndication[i]->gameObject().SetActive(i < introScreensTemp.size());
    // Saved on showing, not on closing: a story cut short by leaving the game does not come back.
    runtime().settings().SetInt("Storyline", lastStoryValue);
}

void Storyline::CloseStory() {
    for (auto& page : introScreensTemp)
        if (page) page->SetActive(false);
    setDotsShown(introNumberIndication, false);
    if (introBackground) introBackground->SetActive(false);
    IsStoryShowing = false;
    if (animator) animator->setEnabled(true);
}

bool Storyline::pagingAllowed() const {
    // Input is refused while a slide runs, so a second turn cannot start on pages still moving;
    // with no windowAnimation there is nothing to wait for.
    return IsStoryShowing && !(windowAnimation && windowAnimation->IsAnimating);
}

void Storyline::HandleSwipe(SwipeData swipeData) {
    if (!pagingAllowed()) return;
    turn(pageTurnForSwipe(swipeData.Direction, currentScreenIndex, int(introScreensTemp.size())));
}

void Storyline::Update() {
    if (!pagingAllowed()) return;
    if (auto tap = tapBeganThisFrame(runtime()))
        turn(pageTurnForTap(tap->x, tap->screenWidth, currentScreenIndex, int(introScreensTemp.size())));
}

void Storyline::turn(int step) {
    if (step > 0) ShowNextScreen();
    if (step < 0) ShowPreviousScreen();
}

void Storyline::ShowNextScreen() {
    turnPage(windowAnimation.get(), introScreensTemp, currentScreenIndex, 1);
    ShowCurrentScreen();
}

void Storyline::ShowPreviousScreen() {
    turnPage(windowAnimation.get(), introScreensTemp, currentScreenIndex, -1);
    ShowCurrentScreen();
}

void Storyline::ShowCurrentScreen() {
    showCurrentPage(introScreensTemp, introNumberIndication, currentScreenIndex, defaultColor);
    labelNextButton(nextLabel.get(), currentScreenIndex, int(introScreensTemp.size()));
}

void Storyline::NextOrStart() {
    if (!pagingAllowed()) return;
    // The cast to int matters for an empty story: 0 - 1 gives -1 and the story closes, where an
    // unsigned size would wrap to a huge number.
    if (currentScreenIndex >= int(introScreensTemp.size()) - 1)
        CloseStory();
    else
        ShowNextScreen();
}

}  // namespace game
