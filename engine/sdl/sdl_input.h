#pragma once
#include "engine/headless/touch_injector.h"
#include "engine/sdl/sdl_window.h"

#include <SDL2/SDL.h>

namespace eng {

// Turns SDL mouse and finger events into one finger. The left mouse button is a finger; a real touch
// screen gives finger events. SDL may report one press both ways (a touch as a mouse click, a click as a
// finger), so the copies it synthesises are ignored and the first stream to press owns the finger until
// it lifts: a click is never seen twice. Frames are built by the same rules as injected touches.
class SdlInput {
public:
    // Takes one event; positions go through `mapping` into screen pixels.
    void handle(const SDL_Event& event, const ScreenMapping& mapping);
    // Lifts the finger (the window lost focus or was hidden mid-press).
    void release();
    // Builds this frame's touches.
    void feed(Input& input) { touches_.feed(input); }
    // The finger itself, for scripted gestures in a rendered run.
    TouchInjector& injector() { return touches_; }

private:
    void moveTo(glm::vec2 screen);

    enum class Source { None, Mouse, Finger };
    TouchInjector touches_;
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    glm::vec2 last_{0};
};

}  // namespace eng
