#pragma once
#include "engine/anim/animation.h"
#include "game/onboarding/intro_pages.h"

namespace game {

// The intro: picture pages shown on the first launch until the player closes them.
class StartIntro : public eng::Component {
public:
    eng::Ref<eng::GameObject> introBackground;
    Pages introScreens;
    PageDots introNumberIndication;
    eng::Ref<SwipeDetector> swipeDetector;
    eng::Ref<WindowAnimation> windowAnimation;
    eng::Ref<eng::LocalizedText> nextLabel;  // the page button's label: "Next", or "Start" on the last page
    eng::Ref<eng::Animation> animator;  // the menu's animation, switched on when the intro closes
    eng::Color defaultColor{1, 1, 1, 0.5f};
    int currentScreenIndex = 0;
    bool isNewStart = false;
    bool isIntroEnd = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void HandleSwipe(SwipeData swipeData);
    void ShowNextScreen();
    void ShowPreviousScreen();
    void ShowCurrentScreen();
    // The page button: the next page, or on the last page the end of the pages, as the close control.
    void NextOrStart();
    void CloseIntroScreen();

private:
    bool pagingAllowed() const;
    void turn(int step);
};

}  // namespace game
