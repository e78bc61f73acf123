// The pictures a match is said to show on its first frame, told from its layout before the window opens, are
// started at the sizes that frame draws them at; otherwise the window's first frame rasterises them again.
#include "../match_fixture.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/match_scene.h"
#include "game/scenes/pictures_at_start.h"

#include <fmt/format.h>

namespace game {
namespace {

TEST(PicturesAtStart, TheMatchsPicturesAreToldAtTheSizesItsFirstFrameDrawsThem) {
    for (int scene : {kPrisonerSceneIndex, kWardenSceneIndex})
        for (glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(1080, 2400), glm::vec2(1440, 3200)}) {
            SCOPED_TRACE(fmt::format("scene {} at {}x{}", scene, screen.x, screen.y));
            eng::Screen s;
            s.size = screen;
            s.safeArea = {{0, 0}, screen};
            MatchFixture f({{"Education", 1}}, 7, s);
            f.load(scene);
            f.frames(1);
            // Every size each picture is drawn at on the first frame, in screen pixels.
            std::map<std::string, std::vector<glm::vec2>> drawn;
            for (eng::GameObject* o : f.runtime.activeScene()->objectsInOrder()) {
                auto* image = o->GetComponent<eng::Image>();
                auto* rt = o->GetComponent<eng::RectTransform>();
                if (!image || !rt || image->sprite.empty() || !o->activeInHierarchy() || image->color.a <= 0) continue;
                glm::vec2 lo(1e9f), hi(-1e9f);
                for (const auto& corner : rt->worldCorners()) {
                    const glm::vec2 at = f.platform.screenOf(corner);
                    lo = glm::min(lo, at);
                    hi = glm::max(hi, at);
                }
                drawn[image->sprite].push_back(hi - lo);
            }
            const auto told = picturesAtStart(*shippedContent(), scene, screen);
            const std::string background =
                scene == kWardenSceneIndex ? "art/ui/background_warden.svg" : "art/ui/background_prisoner.svg";
            bool backgroundTold = false;
            for (const auto& [sprite, pixels] : told) {
                backgroundTold |= sprite == background && pixels == glm::ivec2(glm::ceil(screen));
                auto it = drawn.find(sprite);
                if (it == drawn.end()) continue;  // the scene's code shows another (a face chosen by a bar)
                const bool atItsSize = std::any_of(it->second.begin(), it->second.end(), [&](glm::vec2 size) {
                    return std::abs(size.x - float(pixels.x)) <= 1.5f && std::abs(size.y - float(pixels.y)) <= 1.5f;
                });
                // A bar's fill follows its value; everything else sits as the layout has it.
                if (sprite != "art/ui/bar_fill.svg") {
                    EXPECT_TRUE(atItsSize) << sprite << " told at " << pixels.x << "x" << pixels.y;
                }
            }
            EXPECT_TRUE(backgroundTold);
            for (const auto& [sprite, pixels] : told) EXPECT_NE(sprite, "art/ui/panel.svg") << "hidden panels are not told";
        }
}

}  // namespace
}  // namespace game
