#include "engine/examples/demo_scene.h"
#include "engine/sdl/sdl_window.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace eng {
namespace {

// The window's icon: an SVG drawn at the size asked, and what cannot be a picture said, not crashed on.
TEST(WindowIcon, AnSvgIsDrawnSquareAndAMissingOrBrokenFileIsNamed) {
    testing_support::ScratchFolder scratch;
    std::string problem;
    SDL_Surface* icon = loadPicture(demo::demoContentDir() / "demo_picture.svg", 128, problem);
    ASSERT_NE(icon, nullptr) << problem;
    EXPECT_EQ(icon->w, 128);
    EXPECT_EQ(icon->h, 128);
    SDL_FreeSurface(icon);

    std::ofstream(scratch.path / "broken.svg") << "<svg this is not";
    std::filesystem::create_directory(scratch.path / "folder.svg");
    for (const char* name : {"missing.svg", "broken.svg", "folder.svg"}) {
        problem.clear();
        EXPECT_EQ(loadPicture(scratch.path / name, 128, problem), nullptr) << name;
        EXPECT_NE(problem.find(name), std::string::npos) << name << ": " << problem;
    }
}

}  // namespace
}  // namespace eng
