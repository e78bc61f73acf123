// Three Bars: the game's executable.
#include "engine/core/log.h"
#include "game/scenes/game_content.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Three Bars: a card duel over three bars"};
    bool headless = false;
    app.add_flag("--headless", headless, "Run without a window, with fixed frame durations");
    CLI11_PARSE(app, argc, argv);

    // Broken content stops the game here with one line naming the file and the field, never mid-match.
    if (auto content = game::loadGameContent(THREEBARS_CONTENT_DIR); !content.content) {
        eng::log::error("The game's content does not load: {}", content.error);
        std::cerr << "Three Bars cannot start: " << content.error << std::endl;
        return 2;
    }

    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!headless && !(display && *display) && !(wayland && *wayland)) {
        std::cout << "No display is available; run with --headless for the windowless mode." << std::endl;
        return 0;
    }
    std::cout << "Three Bars: the match scenes are on their way." << std::endl;
    return 0;
}
