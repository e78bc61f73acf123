#pragma once
#include "engine/core/scene.h"

#include <filesystem>
#include <optional>

namespace eng::demo {

// Exit codes of the demo.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kNoVideo = 2;  // no window could be opened (no display and no offscreen driver)

// The folder the demo's pictures come from: the examples folder of the source tree.
std::filesystem::path demoContentDir();

struct DemoOptions {
    std::filesystem::path contentDir;  // empty: demoContentDir()
    std::optional<std::filesystem::path> screenshot;  // run a few frames, write this PNG and quit
    int frames = 10;
};

// An engine-only scene: an SVG picture, the level title "1 уровень", a rich text with a link, a slider
// and a card to drag onto a drop zone.
void buildDemoScene(Scene& scene);

// Runs the demo in a window until it is closed, or offscreen to a screenshot. Returns an exit code.
int runDemo(const DemoOptions& options);

}  // namespace eng::demo
