/*
 * Opens the first haptic device that can rumble and holds it, with SDL's haptic subsystem, until
 * destruction; in a browser nothing is opened and each request goes straight to the page.
 */
#include "engine/sdl/sdl_haptics.h"

#include "engine/core/log.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Browsers without the Vibration API (and desktop ones without a motor) simply do nothing.
EM_JS(void, threebars_vibrate, (int milliseconds), {
    if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
});
#endif

namespace eng {

SdlHaptics::SdlHaptics() {
#ifndef __EMSCRIPTEN__
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        log::info("No haptic support ({}); the game does not vibrate", SDL_GetError());
        return;
    }
    // Setting device_ ends the loop, so later devices are not opened.
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            device_ = haptic;
        else
            SDL_HapticClose(haptic);
    }
    // The subsystem stays up only together with a device, which is why the destructor quits it
    // only when device_ is set.
    if (!device_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
#endif
}

SdlHaptics::~SdlHaptics() {
    if (!device_) return;
    SDL_HapticClose(device_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
#ifdef __EMSCRIPTEN__
    threebars_vibrate(milliseconds);
#else
    // Strength runs from 0 to 1 in SDL, so 0.6 is a little over half.
    if (device_ && SDL_HapticRumblePlay(device_, 0.6f, Uint32(milliseconds)) != 0)
        log::warning("Cannot vibrate: {}", SDL_GetError());
#endif
}

}  // namespace eng
