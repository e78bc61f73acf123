/*
 * Turns a swipe or a tap into a step of -1, 0 or 1 and applies a step to the pages, dots and
 * button label. Nothing is stored here: the caller owns the index, which turnPage alone changes,
 * and then calls showCurrentPage so that the dots agree with it.
 */
#include "game/onboarding/intro_pages.h"

#include "engine/core/scene.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/input/touch.h"
#include "engine/services/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"

namespace game {

namespace {
// Keeps a step inside the pages: of 4 pages, a step of 1 from index 3 gives 0, and from index 2
// gives 1.
int boundedTurn(int step, int index, int count) {
    if (step < 0 && index > 0) return -1;
    if (step > 0 && index < count - 1) return 1;
    return 0;
}
}  // namespace

int pageTurnForSwipe(SwipeDirection direction, int index, int count) {
    // The page follows the finger, so a swipe to the right brings back the previous one.
    if (direction == SwipeDirection::Right) return boundedTurn(-1, index, count);
    if (direction == SwipeDirection::Left) return boundedTurn(1, index, count);
    return 0;
}

int pageTurnForTap(float x, float screenWidth, int index, int count) {
    // On a screen 1000 wide, x below 350 goes back, above 650 goes forward, and 500 does nothing.
    // On the first page a left tap fails both tests and gives 0.
    if (x < 0.35f * screenWidth && index > 0) return -1;
    if (x > 0.65f * screenWidth) return boundedTurn(1, index, count);
    return 0;
}

std::optional<TapStart> tapBeganThisFrame(eng::Runtime& runtime) {
    const auto* input = runtime.get<eng::Input>();
    const auto* screen = runtime.get<eng::Screen>();
    if (!input || !screen || input->touchCount() == 0) return std::nullopt;
    const eng::Touch& touch = input->GetTouch(0);
    if (touch.phase != eng::TouchPhase::Began) return std::nullopt;
    // Parents are searched too, since the touch may land on a button's label or picture. Without a
    // scene or a main camera this test is skipped and the tap counts.
    if (eng::Scene* scene = runtime.activeScene())
        if (const eng::Camera* camera = eng::mainCamera(*scene))
            if (auto hit = eng::PointerDispatcher::hitTest(*scene, touch.position, *camera); hit && hit->GetComponentInParent<eng::Button>())
                return std::nullopt;
    return TapStart{touch.position.x, screen->size.x};
}

void showCurrentPage(const Pages& pages, const PageDots& dots, int index, eng::Color defaultColor) {
    if (index >= 0 && size_t(index) < pages.size() && pages[size_t(index)]) pages[size_t(index)]->SetActive(true);
    // All dots are reset first, so the one marked before needs no tracking.
    for (auto& dot : dots)
        if (dot) dot->color = defaultColor;
    if (index >= 0 && size_t(index) < dots.size() && dots[size_t(index)])
        dots[size_t(index)]->color = eng::Color(0, 0, 0, 1);
}

void turnPage(WindowAnimation* slider, const Pages& pages, int& index, int step) {
    const int next = index + step;
    // Negative values are rejected before the casts to size_t, which would wrap them.
    if (step == 0 || index < 0 || next < 0 || size_t(index) >= pages.size() || size_t(next) >= pages.size()) return;
    if (slider)
        slider->StartCoroutine(slider->AnimateWindow(pages[size_t(index)], pages[size_t(next)], step < 0));
    else if (pages[size_t(index)])
        pages[size_t(index)]->SetActive(false);
    // Moved at once, while the slide may still be running: from index 2 a step of -1 leaves 1 here
    // and passes true to AnimateWindow.
    index = next;
}

void setDotsShown(const PageDots& dots, bool shown) {
    for (auto& dot : dots)
        if (dot) dot->gameObject().SetActive(shown);
}

void labelNextButton(eng::LocalizedText* label, int index, int count) {
    if (!label) return;
    const std::string key = index >= count - 1 ? "intro.start" : "intro.next";
    if (label->key == key) return;
    label->key = key;
    label->refresh();
}

}  // namespace game
