/*
 * Pages through the intro when the stored "Intro" value is still 0. Swipes, taps and the page
 * button all pass pagingAllowed before they move currentScreenIndex through the shared paging
 * helpers. Closing stores 1, so later launches skip the pages.
 */
#include "game/onboarding/intro.h"

namespace game {

void StartIntro::Awake() {
    isNewStart = runtime().settings().GetInt("Intro", 0) == 0;
    runtime().targetFrameRate = 60;
    // The frame rate above applies to every launch; the pages and the swipe subscription only to
    // the first.
    if (!isNewStart) return;
    if (introBackground) introBackground->SetActive(true);
    ShowCurrentScreen();
    setDotsShown(introNumberIndication, true);
    if (swipeDetector) swipeDetector->OnSwipe.subscribe(this, &StartIntro::HandleSwipe);
}

void StartIntro::OnDestroy() {
    if (swipeDetector) swipeDetector->OnSwipe.unsubscribe(this, &StartIntro::HandleSwipe);
}

// currentScreenIndex moves as soon as a slide starts, so a turn accepted during the slide would
// begin from a page still arriving.
bool StartIntro::pagingAllowed() const {
    return isNewStart && !isIntroEnd && !(windowAnimation && windowAnimation->IsAnimating);
}

void StartIntro::HandleSwipe(SwipeData swipeData) {
    if (!pagingAllowed()) return;
    turn(pageTurnForSwipe(swipeData.Direction, currentScreenIndex, int(introScreens.size())));
}

void StartIntro::Update() {
    if (!pagingAllowed()) return;
    if (auto tap = tapBeganThisFrame(runtime()))
        turn(pageTurnForTap(tap->x, tap->screenWidth, currentScreenIndex, int(introScreens.size())));
}

void StartIntro::turn(int step) {
    if (step > 0) ShowNextScreen();
    if (step < 0) ShowPreviousScreen();
}

void StartIntro::ShowNextScreen() {
    // turnPage changes currentScreenIndex by reference, so the page, dots and label are refreshed
    // after it. At either end the index stays and the same page is shown again.
    turnPage(windowAnimation.get(), introScreens, currentScreenIndex, 1);
    ShowCurrentScreen();
}

void StartIntro::ShowPreviousScreen() {
    turnPage(windowAnimation.get(), introScreens, currentScreenIndex, -1);
    ShowCurrentScreen();
}

void StartIntro::ShowCurrentScreen() {
    showCurrentPage(introScreens, introNumberIndication, currentScreenIndex, defaultColor);
    labelNextButton(nextLabel.get(), currentScreenIndex, int(introScreens.size()));
}

void StartIntro::CloseIntroScreen() {
    isIntroEnd = true;
    if (size_t(currentScreenIndex) < introScreens.size() && introScreens[size_t(currentScreenIndex)])
        introScreens[size_t(currentScreenIndex)]->SetActive(false);
    if (introBackground) introBackground->SetActive(false);
    setDotsShown(introNumberIndication, false);
    runtime().settings().SetInt("Intro", 1);
    if (animator) animator->setEnabled(true);
}

void StartIntro::NextOrStart() {
    if (!pagingAllowed()) return;
    // The size is cast to int before the subtraction, so an empty list gives -1 and closes the
    // intro instead of wrapping to a huge number.
    if (currentScreenIndex >= int(introScreens.size()) - 1)
        CloseIntroScreen();
    else
        ShowNextScreen();
}

}  // namespace game
