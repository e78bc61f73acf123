#pragma once
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/localized.h"
#include "game/onboarding/swipe_detector.h"
#include "game/onboarding/window_animation.h"

#include <optional>
#include <vector>

// Paging shared by the intro and the storyline: both turn their pages the same way.
namespace game {

using Pages = std::vector<eng::Ref<eng::GameObject>>;
using PageDots = std::vector<eng::Ref<eng::Image>>;

// The page turn a swipe asks for on page `index` of `count`: +1 next, -1 previous, 0 none.
int pageTurnForSwipe(SwipeDirection direction, int index, int count);
// The page turn a tap at `x` asks for: the left 35% of the screen goes back, the right 35% forward.
int pageTurnForTap(float x, float screenWidth, int index, int count);
// The x of the first touch when it begins in this frame, with the screen width; none otherwise, and none
// when it begins on a button (the page's Next or close), which answers the touch itself.
struct TapStart {
    float x;
    float screenWidth;
};
std::optional<TapStart> tapBeganThisFrame(eng::Runtime& runtime);

// Shows the page at `index` and marks its dot in opaque black, the others in `defaultColor`.
void showCurrentPage(const Pages& pages, const PageDots& dots, int index, eng::Color defaultColor);
// Starts the slide from page `index` to page `index + step` (step ±1) and moves `index` there; without
// a slider the old page is simply hidden.
void turnPage(WindowAnimation* slider, const Pages& pages, int& index, int step);
// Shows or hides every dot.
void setDotsShown(const PageDots& dots, bool shown);
// The page button's label: "Next" on every page but the last, "Start" there.
void labelNextButton(eng::LocalizedText* label, int index, int count);

}  // namespace game
