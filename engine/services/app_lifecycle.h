#pragma once
#include "engine/core/event.h"

namespace eng {

class Runtime;

// What happens to the app as a whole: the system sends it to the background and brings it back, runs
// short of memory or ends it, and the player presses back or the game asks to quit. Each platform owns
// one, provides it to the runtime and calls it from its own events (SDL's application and window events,
// the page's visibility); the automation driver calls it for its commands. Every call may come twice
// (SDL's event filter and its queue both see an event): a repeated one does nothing.
class AppLifecycle {
public:
    // `canQuit`: whether the app may end itself (not a page in a browser, which stays open).
    AppLifecycle(Runtime& runtime, bool canQuit);

    // The app goes away: the game stands still as a whole (Runtime::setInBackground; the match clock
    // follows the runtime), sound pauses, and the stored progress is written at once.
    void enterBackground();
    // Everything goes on where it stood.
    void enterForeground();
    bool inBackground() const { return background_; }
    // The system is ending the app: the stored progress is written, as nothing may run after this.
    void terminating();
    // The system is short of memory: whatever keeps things it can make again drops them (subscribers).
    void lowMemory();
    Event<> memoryLow;
    // The app goes to the background or is ending: whatever keeps its own files writes what it must keep.
    Event<> leaving;

    // One back press, seen by the next frame's input (Input::backPressed).
    void pressBack() { backPending_ = true; }
    // Whether back was pressed since the last call (the platform's input phase asks once a frame).
    bool takeBackPress();

    // The game asks to end (back on the menu): granted where the app may end itself, ignored elsewhere.
    void quit();
    bool canQuit() const { return canQuit_; }
    bool quitRequested() const { return quitRequested_; }

private:
    Runtime& runtime_;
    bool canQuit_;
    bool background_ = false;
    bool backPending_ = false;
    bool quitRequested_ = false;
};

}  // namespace eng
