/*
 * Reduces mouse and finger events to one press, passed on to touches_ in screen pixels. A press is
 * taken only while source_ is None; moves and lifts count only from the stream that holds it,
 * until release() frees it.
 */
#include "engine/sdl/sdl_input.h"

namespace eng {

void SdlInput::handle(const SDL_Event& e, const ScreenMapping& m) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || source_ != Source::None) return;
        source_ = Source::Mouse;
        last_ = m.fromWindowPoint({float(e.button.x), float(e.button.y)});
        touches_.down(last_);
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) return;
        moveTo(m.fromWindowPoint({float(e.motion.x), float(e.motion.y)}));
        return;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || source_ != Source::Mouse) return;
        // The lift may come at a point no motion event reported, so the finger moves there first:
        // up() carries no position.
        moveTo(m.fromWindowPoint({float(e.button.x), float(e.button.y)}));
        release();
        return;
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::None) return;
        source_ = Source::Finger;
        finger_ = e.tfinger.fingerId;
        last_ = m.fromNormalized({e.tfinger.x, e.tfinger.y});
        touches_.down(last_);
        return;
    case SDL_FINGERMOTION:
        // With finger 5 held, finger 6 moving or lifting changes nothing.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::Finger || e.tfinger.fingerId != finger_) return;
        moveTo(m.fromNormalized({e.tfinger.x, e.tfinger.y}));
        return;
    case SDL_FINGERUP:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::Finger || e.tfinger.fingerId != finger_) return;
        moveTo(m.fromNormalized({e.tfinger.x, e.tfinger.y}));
        release();
        return;
    default:
        return;
    }
}

void SdlInput::moveTo(glm::vec2 screen) {
    // A lift where the last motion ended sends no extra move.
    if (screen == last_) return;
    last_ = screen;
    touches_.move(screen);
}

void SdlInput::release() {
    if (source_ == Source::None) return;
    // After a release from outside, the late button or finger up finds None in handle() and is
    // ignored.
    source_ = Source::None;
    touches_.up();
}

}  // namespace eng
