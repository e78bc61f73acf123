// Three Bars: the game's executable.
#include "engine/core/log.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Three Bars: a card duel over three bars"};
    bool headless = false;
    app.add_flag("--headless", headless, "Run without a window, with fixed frame durations");
    CLI11_PARSE(app, argc, argv);

    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!headless && !(display && *display) && !(wayland && *wayland)) {
        std::cout << "No display is available; run with --headless for the windowless mode." << std::endl;
        return 0;
    }
    std::cout << "Three Bars: the match scenes are on their way." << std::endl;
    return 0;
}
