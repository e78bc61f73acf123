// Three Bars in a browser. The page has unpacked the content at /content and the fonts at /fonts before
// this starts, and mounted the stored progress at /data, which it reads in while main() reads the content;
// the browser then runs the frames.
#include "app/browser_storage.h"
#include "app/web_automation.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_platform.h"
#include "game/match/stored_match.h"
#include "game/scenes/match_scene.h"
#include "game/scenes/scenes.h"
#include "game/shell/stored_keys.h"

#include <emscripten.h>

#include <cstdlib>
#include <random>

namespace {
eng::AppLifecycle* lifecycle = nullptr;
const std::filesystem::path contentDir = "/content";

// The game's content, read at first without what only a match takes (the menu comes first).
game::GameContent& content() {
    static game::GameContent loaded;
    return loaded;
}

// Reads what only a match takes (the sides' catalogues and the match scenes' layout), once: after the first
// frame, or sooner if a match is asked for before that. The page was built with it, so content that does
// not load is a broken build: the page stops (and says so) rather than start a match without it.
void readMatchContent() {
    static bool read = false;
    if (read) return;
    read = true;
    if (std::string error = game::loadWhatMenuFirstLeft(contentDir, content()); !error.empty()) {
        eng::log::error("Three Bars cannot go on: {}", error);
        std::abort();
    }
}
}  // namespace

// The browser's back button (the page's popstate, web/shell.html) is the game's back.
extern "C" EMSCRIPTEN_KEEPALIVE void threebars_back() {
    if (lifecycle) lifecycle->pressBack();
}

// web/pre.js reads the player's stored progress from the browser's storage into /data while main() reads
// the content, which does not touch /data; the game starts (threebars_start) once both are in.
EM_JS(int, storedProgressRead, (), { return Module.storedProgressRead ? 1 : 0; });
EM_JS(void, startWhenStoredProgressRead, (), { Module.whenStoredProgressRead = Module['_threebars_start']; });

// Starts the game on the content main() read: the browser runs the frames from here.
extern "C" EMSCRIPTEN_KEEPALIVE void threebars_start() {
    const std::filesystem::path dataDir = "/data";
    // The game's objects live as long as the page: the browser runs the frames after this has been unwound
    // (SdlPlatform::run), and WebAssembly's own exceptions run the destructors of its locals as it unwinds.
    // So they are static, never destroyed.
    // The log goes to the browser's console only: a log file would grow in the browser's storage.
    static eng::Runtime runtime(
        std::make_unique<eng::FileSettings>(dataDir / "settings.json", std::make_shared<app::BrowserFileWriter>(),
                                            game::storedKeyRanges()),
        std::random_device{}());
    runtime.provide<game::StoredMatchFile>(std::make_shared<game::StoredMatchFile>(
        dataDir / game::kStoredMatchFileName, std::make_shared<app::BrowserFileWriter>()));
    // Shared without being owned: the content lives as long as the page.
    const std::shared_ptr<const game::GameContent> shared(std::shared_ptr<void>{}, &content());
    static eng::PendingSoundBank sounds = content().sounds;
    game::registerScenes(runtime, shared);
    // A match scene reads what it takes first, in case the player (or the automation) is quicker than that.
    for (int index : {game::kPrisonerSceneIndex, game::kWardenSceneIndex})
        runtime.registerScene(index, [](eng::Scene& scene) {
            readMatchContent();
            game::buildMatchScene(scene, content());
        });
    eng::SdlOptions options;
    options.contentDir = contentDir;
    options.dataDir = dataDir;
    options.audioAfterFirstFrame = true;
    static eng::SdlPlatform platform(runtime, options);
    if (!platform.ok()) return;
    platform.loadContent(contentDir);
    runtime.loadScene(0);
    app::exposeWebAutomation(runtime, platform);
    lifecycle = platform.app.get();
    // This runs at the end of each frame's turn, before the browser shows what the frame drew: the first
    // frame is left alone, or the checks would hold it back from the screen.
    platform.afterFramesShown([framesShown = 0]() mutable {
        if (++framesShown == 1) return true;
        if (framesShown == 2) {
            readMatchContent();
            game::logContentProblems(game::checkGameContent(content(), contentDir));
            return true;
        }
        return sounds.renderLater();
    });
    platform.run();
}

int main() {
    // The page has no threads: what the first frame does not need waits until it is shown. What only a
    // match takes (the sides' catalogues, the match scenes' layout) is read then, and the content's
    // cross-file checks (every picture parsed, every text key in every locale), which are only logged, run;
    // the sounds are synthesised after that, a sound a frame.
    game::GameContentResult loaded =
        game::loadGameContent(contentDir, eng::SoundBankLoading::Later, game::ContentLoading::MenuFirst);
    if (!loaded.content) {
        eng::log::error("Three Bars cannot start: {}", loaded.error);
        return 2;
    }
    content() = std::move(*loaded.content);
    if (storedProgressRead())
        threebars_start();
    else
        startWhenStoredProgressRead();
    return 0;
}
