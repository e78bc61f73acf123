// The texts of a match's first deal and first event card are rendered ahead, on the frames before they are
// dealt: the frames that deal them render no text (in the real window, on either side, in either language).
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/services/localization.h"
#include "game/match/game_manager.h"
#include "game/resolution/event_card.h"
#include "game/scenes/game_content.h"
#include "game/scenes/match_scene.h"
#include "game/scenes/scenes.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(MatchTextsAhead, TheFirstDealAndEventCardRenderNoTextOnTheFramesThatShowThem) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto loaded = loadGameContent(THREEBARS_CONTENT_DIR);
    ASSERT_TRUE(loaded.content) << loaded.error;
    const auto content = std::make_shared<const GameContent>(std::move(*loaded.content));
    const testing_support::ScratchFolder data;
    for (const auto& [scene, language] : {std::pair{kPrisonerSceneIndex, "en"}, {kWardenSceneIndex, "ru"}}) {
        {
            SCOPED_TRACE("scene " + std::to_string(scene) + ", " + language);
            auto settings = std::make_unique<eng::MemorySettings>();
            settings->SetInt("Education", 1);  // a match of its own, not the guided one
            eng::Runtime runtime(std::move(settings), 7);
            registerScenes(runtime, content);
            eng::SdlOptions options;
            options.contentDir = THREEBARS_CONTENT_DIR;
            options.dataDir = data.path;
            options.cacheDir = data.path / "cache";
            options.windowSize = {540, 960};
            eng::SdlPlatform platform(runtime, options);
            if (!platform.ok()) GTEST_SKIP() << "SDL video cannot start here";
            ASSERT_TRUE(platform.loadContent(THREEBARS_CONTENT_DIR));
            auto& locales = *runtime.get<eng::Localization>();
            for (int i = 0; i < int(locales.availableLocales().size()); ++i)
                if (locales.availableLocales()[size_t(i)].code == language) locales.select(i);
            // What the window renders ahead within its budget a frame depends on the machine's speed; this
            // test checks what the match names, so it gives those texts the time they take.
            platform.setTextAheadBudget(1.0);
            runtime.loadScene(scene);
            platform.frame(1.0f / 60.0f);  // the scene's first frame renders what it shows
            const uint64_t afterFirstFrame = platform.texts().renderedOnDraws();
            const gameManager& m = *runtime.activeScene()->FindWithTag("manager")->GetComponent<gameManager>();
            // The deal takes 1.2 s, the event card follows a second later and grows to its size.
            int frames = 0;
            for (; frames < 60 * 6 && !m.eventCard; ++frames) platform.frame(1.0f / 60.0f);
            ASSERT_TRUE(m.eventCard) << "no event card was dealt";
            for (int i = 0; i < 60; ++i) platform.frame(1.0f / 60.0f);
            EXPECT_EQ(m.cardsPlayer.size(), 6u);
            EXPECT_EQ(platform.texts().renderedOnDraws(), afterFirstFrame);
        }
    }
}

}  // namespace
}  // namespace game
