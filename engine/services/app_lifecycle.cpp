/*
 * Turns the platform's lifecycle calls into effects on the runtime, the sound, the stored settings
 * and the subscribers of two events. The background flag pairs entering with leaving, while back
 * presses and quit requests are only noted here for others to ask about.
 */
#include "engine/services/app_lifecycle.h"

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {

AppLifecycle::AppLifecycle(Runtime& runtime, bool canQuit) : runtime_(runtime), canQuit_(canQuit) {}

void AppLifecycle::enterBackground() {
    // A second call must not save or raise the event again.
    if (background_) return;
    background_ = true;
    runtime_.setInBackground(true);
    // The runtime may have no audio device, so a null result is skipped.
    if (auto* audio = runtime_.get<AudioDevice>()) audio->setPaused(true);
    // A phone may end an app in the background without another word.
    runtime_.settings().save();
    leaving.raise();
    log::info("The app went to the background: the game and its sound are paused");
}

void AppLifecycle::enterForeground() {
    if (!background_) return;
    background_ = false;
    runtime_.setInBackground(false);
    if (auto* audio = runtime_.get<AudioDevice>()) audio->setPaused(false);
    log::info("The app is back: the game and its sound go on");
}

void AppLifecycle::terminating() {
    runtime_.settings().save();
    leaving.raise();
    log::info("The system is ending the app; the progress is saved");
}

void AppLifecycle::lowMemory() {
    log::warning("The system is short of memory: dropping the pictures that can be made again");
    memoryLow.raise();
}

bool AppLifecycle::takeBackPress() {
    // Reading clears the flag, so several presses between two calls count as one.
    const bool pressed = backPending_;
    backPending_ = false;
    return pressed;
}

void AppLifecycle::quit() {
    if (canQuit_) quitRequested_ = true;
}

}  // namespace eng
