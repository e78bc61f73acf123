// Three Bars in a browser. The page has mounted the stored progress at /data and unpacked the content at
// /content and the fonts at /fonts before this starts; the browser then runs the frames.
#include "app/browser_storage.h"
#include "app/web_automation.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_platform.h"
#include "game/match/stored_match.h"
#include "game/scenes/scenes.h"
#include "game/shell/stored_keys.h"

#include <emscripten.h>

#include <random>

namespace {
eng::AppLifecycle* lifecycle = nullptr;
}  // namespace

// The browser's back button (the page's popstate, web/shell.html) is the game's back.
extern "C" EMSCRIPTEN_KEEPALIVE void threebars_back() {
    if (lifecycle) lifecycle->pressBack();
}

int main() {
    const std::filesystem::path dataDir = "/data";
    const std::filesystem::path contentDir = "/content";
    // The game's objects live as long as the page: the browser runs the frames after main() has been
    // unwound (SdlPlatform::run), and WebAssembly's own exceptions run the destructors of main's locals as
    // it unwinds. So they are static, never destroyed.
    // The log goes to the browser's console only: a log file would grow in the browser's storage.
    static eng::Runtime runtime(
        std::make_unique<eng::FileSettings>(dataDir / "settings.json", std::make_shared<app::BrowserFileWriter>(),
                                            game::storedKeyRanges()),
        std::random_device{}());
    runtime.provide<game::StoredMatchFile>(std::make_shared<game::StoredMatchFile>(
        dataDir / game::kStoredMatchFileName, std::make_shared<app::BrowserFileWriter>()));
    // The sounds are synthesised once the first frame is shown, a sound a frame: the page has no threads.
    game::GameContentResult content = game::loadGameContent(contentDir, eng::SoundBankLoading::Later);
    static eng::PendingSoundBank sounds = content.content ? content.content->sounds : eng::PendingSoundBank{};
    if (auto problem = game::registerLoadedScenes(runtime, std::move(content))) {
        eng::log::error("Three Bars cannot start: {}", *problem);
        return 2;
    }
    eng::SdlOptions options;
    options.contentDir = contentDir;
    options.dataDir = dataDir;
    static eng::SdlPlatform platform(runtime, options);
    if (!platform.ok()) return 2;
    platform.loadContent(contentDir);
    runtime.loadScene(0);
    app::exposeWebAutomation(runtime, platform);
    lifecycle = platform.app.get();
    platform.afterFramesShown([] { return sounds.renderLater(); });
    platform.run();
    return 0;
}
