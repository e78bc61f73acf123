#include "engine/core/settings.h"
#include "engine/examples/demo_scene.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace eng {
namespace {

// The demo scene in an offscreen window, driven by SDL events as a player's mouse would send them.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        runtime_.registerScene(0, demo::buildDemoScene);
        SdlOptions options;
        options.contentDir = demo::demoContentDir();
        options.dataDir = std::filesystem::temp_directory_path();
        options.analyticsFile = "sdl_platform_test_" + std::to_string(getpid()) + ".jsonl";
        options.windowSize = windowSize_;
        platform_ = std::make_unique<SdlPlatform>(runtime_, options);
        if (!platform_->ok()) GTEST_SKIP() << "SDL video cannot start here";
        runtime_.loadScene(0);
        frames(2);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) platform_->frame(1.0f / 60.0f);
    }
    Scene& scene() { return *runtime_.activeScene(); }

    // The window point (mouse coordinates) over a local point of a named element.
    glm::vec2 windowPointOf(const std::string& name, std::optional<glm::vec2> local = {}) {
        auto object = scene().Find(name);
        auto* rt = object->GetComponent<RectTransform>();
        glm::vec3 world = rt->transform().transformPoint(glm::vec3(local.value_or(rt->rect().center()), 0));
        glm::vec3 screen = mainCamera(scene())->WorldToScreenPoint(world);
        const ScreenMapping& m = platform_->mapping();
        glm::vec2 pixels(screen.x + float(m.viewport.x), float(m.viewport.y + m.viewport.h) - screen.y);
        return pixels * m.windowPoints / m.outputPixels;
    }
    void mouse(Uint32 type, glm::vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(at.x);
            e.motion.y = int(at.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(at.x);
            e.button.y = int(at.y);
        }
        SDL_PushEvent(&e);
    }
    // A finger at a window point: SDL reports fingers normalised to the window.
    void finger(Uint32 type, glm::vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = at.x / platform_->mapping().windowPoints.x;
        e.tfinger.y = at.y / platform_->mapping().windowPoints.y;
        SDL_PushEvent(&e);
    }
    glm::ivec2 windowSize_{540, 960};
    Runtime runtime_{std::make_unique<MemorySettings>(), 1};
    std::unique_ptr<SdlPlatform> platform_;
};

// A window wider than the screen's shape, so the screen is letter-boxed with bars at the sides.
class SdlPlatformLetterboxedTest : public SdlPlatformTest {
protected:
    void SetUp() override {
        windowSize_ = {900, 960};
        SdlPlatformTest::SetUp();
    }
};

TEST_F(SdlPlatformTest, DragsTheCardOntoTheDropZoneWithTheMouse) {
    glm::vec2 from = windowPointOf("Card"), to = windowPointOf("Drop Zone");
    mouse(SDL_MOUSEBUTTONDOWN, from);
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        mouse(SDL_MOUSEMOTION, from + (to - from) * (float(i) / 10.0f));
        frames(1);
    }
    mouse(SDL_MOUSEBUTTONUP, to);
    frames(2);
    EXPECT_EQ(scene().Find("Drop Zone")->GetComponent<Image>()->color, Color(0.30f, 0.69f, 0.31f, 0.8f));
    EXPECT_LT(glm::distance(windowPointOf("Card"), to), 2.0f);
}

// SDL re-normalises a finger to the renderer's viewport as it queues the event, after the last frame was
// drawn; the finger must still land where it touched, beside the bars.
TEST_F(SdlPlatformLetterboxedTest, DragsTheCardOntoTheDropZoneWithAFinger) {
    ASSERT_GT(platform_->mapping().viewport.x, 0);
    glm::vec2 from = windowPointOf("Card"), to = windowPointOf("Drop Zone");
    finger(SDL_FINGERDOWN, from);
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        finger(SDL_FINGERMOTION, from + (to - from) * (float(i) / 10.0f));
        frames(1);
    }
    finger(SDL_FINGERUP, to);
    frames(2);
    EXPECT_EQ(scene().Find("Drop Zone")->GetComponent<Image>()->color, Color(0.30f, 0.69f, 0.31f, 0.8f));
    EXPECT_LT(glm::distance(windowPointOf("Card"), to), 2.0f);
}

TEST_F(SdlPlatformTest, TapsTheLinkInsideTheRichText) {
    auto rich = scene().Find("Rich Text");
    const Text& text = *rich->GetComponent<Text>();
    TextLayoutResult layout = layoutText(text, rich->GetComponent<RectTransform>()->rect(), *platform_->metrics);
    std::optional<glm::vec2> link;
    for (const auto& piece : layout.pieces)
        if (piece.run.link == "about") link = piece.box.center();
    ASSERT_TRUE(link);
    glm::vec2 at = windowPointOf("Rich Text", link);
    mouse(SDL_MOUSEBUTTONDOWN, at);
    mouse(SDL_MOUSEBUTTONUP, at);
    frames(3);
    EXPECT_EQ(scene().Find("Status")->GetComponent<Text>()->text, "Link tapped: about");
}

}  // namespace
}  // namespace eng
