/*
 * Checks the path from window size and SDL events to the touches the game sees. letterbox and
 * screenAspect choose the drawn area, ScreenMapping turns window points or normalised finger
 * positions into pixels of that area with y pointing up, and SdlInput uses the mapping to turn
 * events into at most one touch. The input tests pass a frame's events to handle, then call feed
 * once and compare the resulting Input.
 */
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

TEST(Letterbox, KeepsTheAspectAndCentres) {
    struct Case {
        glm::ivec2 output;
        float aspect;
        SDL_Rect expected;
    } cases[] = {
        {{540, 960}, 9.0f / 16.0f, {0, 0, 540, 960}},     // exact fit
        {{1000, 960}, 9.0f / 16.0f, {230, 0, 540, 960}},  // too wide: bars left and right
        {{540, 1200}, 9.0f / 16.0f, {0, 120, 540, 960}},  // too tall: bars above and below
        {{0, 0}, 9.0f / 16.0f, {0, 0, 0, 0}},              // a collapsed window
    };
    for (const auto& c : cases) {
        // For 1000 x 960 the full height allows a width of 960 * 9 / 16 = 540, and the spare 460
        // is split into bars of 230. For 540 x 1200 the width is the limit: 540 * 16 / 9 = 960,
        // leaving 120 above and below. A size of zero must give an empty rectangle.
        SDL_Rect r = letterbox(c.output, c.aspect);
        EXPECT_EQ(r.x, c.expected.x) << c.output.x << "x" << c.output.y;
        EXPECT_EQ(r.y, c.expected.y) << c.output.x << "x" << c.output.y;
        EXPECT_EQ(r.w, c.expected.w) << c.output.x << "x" << c.output.y;
        EXPECT_EQ(r.h, c.expected.h) << c.output.x << "x" << c.output.y;
    }
}

TEST(Letterbox, ScreenTakesTheWindowShapeWithinThePhoneRange) {
    // Aspect is width over height, so the widest shape has the larger number, 0.5625 against about
    // 0.4286. The window's own ratio is clamped between them: 1080 / 2400 = 0.45 passes unchanged,
    // 1080 / 3000 = 0.36 is raised to the tallest. A 0 x 0 window has no ratio and takes the
    // widest.
    const float widest = 9.0f / 16.0f, tallest = 9.0f / 21.0f;
    struct Case {
        glm::ivec2 output;
        float expected;
    } cases[] = {
        {{1080, 1920}, 9.0f / 16.0f},  // the reference phone
        {{1080, 2400}, 0.45f},         // a 9:20 phone fills the window
        {{1080, 2520}, 9.0f / 21.0f},  // the tallest phone
        {{1080, 3000}, 9.0f / 21.0f},  // taller still: bars above and below
        {{1920, 1080}, 9.0f / 16.0f},  // a landscape window: bars left and right
        {{0, 0}, 9.0f / 16.0f},        // a collapsed window
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(screenAspect(c.output, widest, tallest), c.expected) << c.output.x << "x" << c.output.y;
}

TEST(ScreenMapping, ConvertsHighDpiWindowPointsToLetterboxedScreenPixels) {
    ScreenMapping m;
    m.windowPoints = {500, 480};
    m.outputPixels = {1000, 960};  // a 2x display
    m.viewport = letterbox({1000, 960}, 9.0f / 16.0f);  // {230, 0, 540, 960}
    // Points are scaled to pixels, shifted by the viewport and flipped: (115, 480) becomes (230,
    // 960), then x is 230 - 230 = 0 and y is 960 - 960 = 0.
    EXPECT_EQ(m.fromWindowPoint({115, 480}), glm::vec2(0, 0));        // bottom-left of the screen
    EXPECT_EQ(m.fromWindowPoint({385, 0}), glm::vec2(540, 960));      // top-right
    // Normalised positions span the whole window, bars included: x is 0.5 * 1000 - 230 = 270, and
    // y is 960 - 0.25 * 960 = 720.
    EXPECT_EQ(m.fromNormalized({0.5f, 0.25f}), glm::vec2(270, 720));  // fingers come normalised
}

// which tells a real mouse from one SDL imitates: passing SDL_TOUCH_MOUSEID marks the click as
// made from a touch. Coordinates are window points with y pointing down.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// x and y are fractions of the window, not points. A device of SDL_MOUSE_TOUCHID marks a finger
// SDL made from the mouse, and a different id on the same device is a second finger.
SDL_Event finger(Uint32 type, float x, float y, SDL_TouchID device = 1, SDL_FingerID id = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// phase and position matter only when count is not 0; a frame without touches leaves them at their
// defaults.
struct Frame {
    int count;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};
};

// Each step: the events that arrive before a frame, then the touches that frame must show.
struct Step {
    std::vector<SDL_Event> events;
    Frame frame;
};

TEST(SdlInput, TakesOneStreamSoAPressIsNeverSeenTwice) {
    ScreenMapping m;  // a 100 x 200 window, no letter-box bars, 1:1 pixels
    m.windowPoints = {100, 200};
    m.outputPixels = {100, 200};
    m.viewport = {0, 0, 100, 200};
    // The doubled events carry different positions to show which stream was used. The real finger
    // at 0.625 gives x = 62.5 while its imitation mouse says 62, and the imitation finger at 0.9
    // would give (90, 20) instead of the click's (50, 100). The fractions expected in results are
    // exact in binary, so positions can be compared for equality.
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"a quick click still gives a began frame, an ended frame, then nothing",
         {{{mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseButton(SDL_MOUSEBUTTONUP, 10, 20)},
           {1, TouchPhase::Began, {10, 180}}},
          {{}, {1, TouchPhase::Ended, {10, 180}}},
          {{}, {0}}}},
        {"a touch and the mouse click SDL makes of it",
         {{{finger(SDL_FINGERDOWN, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 50, 100, SDL_TOUCH_MOUSEID)},
           {1, TouchPhase::Began, {50, 100}}},
          {{finger(SDL_FINGERMOTION, 0.625f, 0.5f), mouseMotion(62, 100, SDL_TOUCH_MOUSEID)},
           {1, TouchPhase::Moved, {62.5f, 100}}},
          {{finger(SDL_FINGERUP, 0.625f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, 60, 100, SDL_TOUCH_MOUSEID)},
           {1, TouchPhase::Ended, {62.5f, 100}}},
          {{}, {0}}}},
        {"a click and the finger SDL makes of it",
         {{{mouseButton(SDL_MOUSEBUTTONDOWN, 50, 100), finger(SDL_FINGERDOWN, 0.9f, 0.9f, SDL_MOUSE_TOUCHID)},
           {1, TouchPhase::Began, {50, 100}}},
          {{finger(SDL_FINGERUP, 0.9f, 0.9f, SDL_MOUSE_TOUCHID)}, {1, TouchPhase::Stationary, {50, 100}}},
          {{mouseButton(SDL_MOUSEBUTTONUP, 50, 100)}, {1, TouchPhase::Ended, {50, 100}}}}},
        {"a second finger and the right button are ignored",
         {{{finger(SDL_FINGERDOWN, 0.125f, 0.5f), finger(SDL_FINGERDOWN, 0.9f, 0.5f, 1, 8),
            mouseButton(SDL_MOUSEBUTTONDOWN, 90, 90, 0, SDL_BUTTON_RIGHT)},
           {1, TouchPhase::Began, {12.5f, 100}}},
          {{finger(SDL_FINGERUP, 0.9f, 0.5f, 1, 8)}, {1, TouchPhase::Stationary, {12.5f, 100}}}}},
    };
    for (const auto& c : cases) {
        // Both objects are new for each case because they keep a press between frames, and the
        // last case ends with a finger still down.
        SdlInput sdl;
        Input input;
        int n = 0;
        for (const auto& step : c.steps) {
            for (const auto& e : step.events) sdl.handle(e, m);
            // feed comes after all of the frame's events. In the quick click, press and release
            // arrive together, yet this frame must show Began and the next one, with no events,
            // Ended.
            sdl.feed(input);
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(n++));
            ASSERT_EQ(input.touchCount(), step.frame.count);
            // With no touches there is no touch 0 to read.
            if (step.frame.count == 0) continue;
            EXPECT_EQ(input.GetTouch(0).phase, step.frame.phase);
            EXPECT_EQ(input.GetTouch(0).position, step.frame.position);
        }
    }
}

}  // namespace
}  // namespace eng
