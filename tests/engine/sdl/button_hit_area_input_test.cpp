// The extended hit area of a small button is the same for a mouse click and a finger on a touch screen.
#include "../headless/headless_fixture.h"

#include "engine/input/pointer_dispatcher.h"
#include "engine/sdl/sdl_input.h"
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

SDL_Event mouse(Uint32 type, glm::vec2 window) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(window.x);
    e.button.y = int(window.y);
    return e;
}

SDL_Event finger(Uint32 type, glm::vec2 normalised) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 3;
    e.tfinger.x = normalised.x;
    e.tfinger.y = normalised.y;
    return e;
}

TEST(ButtonHitArea, AClickAndATouchBesideThePictureBothPressTheButton) {
    HeadlessFixture f;  // 1080×1920: a canvas unit is a pixel
    auto& o = f.element("small", {0, 0}, {60, 60});
    auto& button = o.AddComponent<Button>();
    button.minHitSize = {130, 130};
    int clicks = 0;
    button.onClick.subscribe([&] { ++clicks; });
    f.frames(1);

    ScreenMapping window;  // a window of the screen's size, no bars, 1:1 pixels
    window.windowPoints = window.outputPixels = {1080, 1920};
    window.viewport = {0, 0, 1080, 1920};
    SdlInput sdl;
    PointerDispatcher pointer;
    Input input;
    auto frame = [&](const SDL_Event& e) {
        sdl.handle(e, window);
        sdl.feed(input);
        pointer.dispatch(f.scene(), input, *f.camera);
    };
    // 60 pixels right of and above the centre: outside the picture, inside its 130×130 area. A window's
    // y grows downwards.
    const glm::vec2 at{540 + 60, 960 - 60};
    frame(mouse(SDL_MOUSEBUTTONDOWN, at));
    frame(mouse(SDL_MOUSEBUTTONUP, at));
    EXPECT_EQ(clicks, 1) << "the mouse click beside the picture";
    frame(finger(SDL_FINGERDOWN, at / glm::vec2(1080, 1920)));
    frame(finger(SDL_FINGERUP, at / glm::vec2(1080, 1920)));
    EXPECT_EQ(clicks, 2) << "the touch beside the picture";
    // Past the area neither does.
    const glm::vec2 beside{540 + 70, 960};
    frame(mouse(SDL_MOUSEBUTTONDOWN, beside));
    frame(mouse(SDL_MOUSEBUTTONUP, beside));
    frame(finger(SDL_FINGERDOWN, beside / glm::vec2(1080, 1920)));
    frame(finger(SDL_FINGERUP, beside / glm::vec2(1080, 1920)));
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace eng
