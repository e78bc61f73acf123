#pragma once
#include "engine/anim/animation.h"
#include "game/onboarding/intro_pages.h"

namespace game {

class BaseGameConfiguration;

// The storyline: one story per progress stage 2, 3 and 4, each shown once, the newest due one only.
class Storyline : public eng::Component {
public:
    eng::Ref<eng::GameObject> introBackground;
    Pages introScreens_1, introScreens_2, introScreens_3;
    Pages introScreensTemp;  // the story being shown
    PageDots introNumberIndication;
    eng::Ref<SwipeDetector> swipeDetector;
    eng::Ref<WindowAnimation> windowAnimation;
    eng::Ref<eng::LocalizedText> nextLabel;  // the page button's label: "Next", or "Start" on the last page
    eng::Color defaultColor{1, 1, 1, 0.5f};
    eng::Ref<BaseGameConfiguration> baseGameConfiguration;
    eng::Ref<eng::Animation> animator;  // the menu's animation, switched on when no story is on screen
    bool IsStoryShowing = false;
    int lastStoryValue = 0;
    int currentScreenIndex = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void CheckShowStage(int currentStage, bool isShowImmediately);
    void Initialize();
    void ShowStory();
    void CloseStory();
    void HandleSwipe(SwipeData swipeData);
    void ShowNextScreen();
    void ShowPreviousScreen();
    void ShowCurrentScreen();
    // The page button: the next page, or on the last page the end of the pages, as the close control.
    void NextOrStart();

private:
    bool pagingAllowed() const;
    void turn(int step);
};

}  // namespace game
