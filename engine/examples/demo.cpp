// The engine's demo: a window with a picture, a slider, rich text with a link and a draggable card.
// `engine_demo --screenshot out.png` draws a few frames and writes the last one to a PNG (use it with
// SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy where there is no display).
#include "engine/examples/demo_scene.h"

#include <CLI/CLI.hpp>

#include <string>

int main(int argc, char** argv) {
    CLI::App app{"The engine's demo scene"};
    eng::demo::DemoOptions options;
    std::string screenshot, content;
    app.add_option("--screenshot", screenshot, "Write a few frames' last picture to this PNG file and quit");
    app.add_option("--content", content, "Folder the demo's pictures are read from");
    app.add_option("--frames", options.frames, "Frames to run before the screenshot")->check(CLI::Range(1, 10000));
    CLI11_PARSE(app, argc, argv);
    if (!screenshot.empty()) options.screenshot = screenshot;
    if (!content.empty()) options.contentDir = content;
    return eng::demo::runDemo(options);
}
