// Ends matches as fast as it can until it is killed, through the game's own end of match: each match scene
// is loaded, its bars are set to an end, and the manager's end test shows the result and stores it. With
// THREEBARS_TEST_RESULT_WRITE_DELAY set, the result is stored that many seconds of game time after the
// end shows; the byte 'e' is written to the descriptor given as the second argument when it shows (so the
// killer can aim at that window) and 's' once it is stored. 'r' first, once the file is loaded.
#include "engine/core/settings.h"
#include "engine/headless/headless_platform.h"
#include "game/match/game_manager.h"
#include "tests/support/manager_access.h"
#include "game/scenes/game_content.h"
#include "game/scenes/scenes.h"
#include "game/shell/stored_keys.h"

#include <memory>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    auto loaded = game::loadGameContent(argv[3], eng::SoundBankLoading::LengthsOnly);
    if (!loaded.content) return 4;
    auto content = std::make_shared<const game::GameContent>(std::move(*loaded.content));
    eng::Runtime runtime(std::make_unique<eng::FileSettings>(argv[1], nullptr, game::storedKeyRanges()), getpid());
    for (const char* key : {"policy", "Intro", "Education", "Turorial_7", "has_reviewed"}) runtime.settings().SetInt(key, 1);
    eng::HeadlessPlatform platform(runtime, eng::Screen{});
    game::registerScenes(runtime, content);
    const int signal = std::stoi(argv[2]);
    if (write(signal, "r", 1) != 1) return 3;
    for (int match = 0;; ++match) {
        runtime.loadScene(1 + match % 2);
        platform.frames(2, 0.05f);
        auto* manager = runtime.activeScene()->FindWithTag("manager")->GetComponent<game::gameManager>();
        if (!manager) return 5;
        const int before = runtime.settings().GetInt("played_times");
        if (match % 3 == 0) game::testState(*manager).hpV = 0.0f;
        else game::testState(*manager).publicityV = 20.0f;
        manager->CheckEndgame();
        if (!manager->state().flagEndgame) return 6;
        if (write(signal, "e", 1) != 1) return 3;
        while (runtime.settings().GetInt("played_times") == before) platform.frames(1, 0.05f);
        if (write(signal, "s", 1) != 1) return 3;
    }
}
