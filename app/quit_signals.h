#pragma once

namespace app {

// SIGTERM and SIGINT end the game within a second, whatever the main thread is doing (a long frame, a
// picture being rasterised). Every change of stored progress is on the disk the moment it is made, so
// nothing is left to save: the signal asks the window to close, and if the game has not ended half a
// second later it ends at once with 128 + the signal's number. Call first in main, before any thread
// starts: the signals are blocked in every thread and taken by one of its own.
void watchQuitSignals();

}  // namespace app
