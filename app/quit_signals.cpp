/*
 * Turns SIGTERM and SIGINT into an SDL quit event on a detached thread, and ends the process from
 * there if it is still running half a second later.
 */
#include "app/quit_signals.h"

#include "engine/core/log.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace app {

void watchQuitSignals() {
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGTERM);
    sigaddset(&quit, SIGINT);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);  // inherited by every thread started after this
    std::thread([quit] {
        int signal = 0;
        if (sigwait(&quit, &signal) != 0) return;
        eng::log::info("{} received: the game ends (stored progress is already on the disk)",
                       signal == SIGTERM ? "SIGTERM" : "SIGINT");
        // Before SDL's events are up there is no queue to push to, so only the timed exit below
        // acts.
        if (SDL_WasInit(SDL_INIT_EVENTS)) {
            SDL_Event event{};
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        eng::log::logger().flush();
        // _exit runs no destructors or atexit handlers, hence the flush before it. SIGINT (2)
        // gives 130, SIGTERM (15) gives 143.
        _exit(128 + signal);
    }).detach();
}

}  // namespace app
