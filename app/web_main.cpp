// Three Bars in a browser. The page has mounted the stored progress at /data and unpacked the content at
// /content and the fonts at /fonts before this starts; the browser then runs the frames.
#include "app/browser_storage.h"
#include "app/web_automation.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_platform.h"
#include "game/scenes/scenes.h"
#include "game/shell/stored_keys.h"

#include <random>

int main() {
    const std::filesystem::path dataDir = "/data";
    const std::filesystem::path contentDir = "/content";
    // The log goes to the browser's console only: a log file would grow in the browser's storage.
    eng::Runtime runtime(
        std::make_unique<eng::FileSettings>(dataDir / "settings.json", std::make_shared<app::BrowserFileWriter>(),
                                            game::storedKeyRanges()),
        std::random_device{}());
    if (auto problem = game::loadAndRegisterScenes(runtime, contentDir, eng::SoundBankLoading::InBackground)) {
        eng::log::error("Three Bars cannot start: {}", *problem);
        return 2;
    }
    eng::SdlOptions options;
    options.contentDir = contentDir;
    options.dataDir = dataDir;
    eng::SdlPlatform platform(runtime, options);
    if (!platform.ok()) return 2;
    platform.loadContent(contentDir);
    runtime.loadScene(0);
    app::exposeWebAutomation(runtime, platform);
    platform.run();
    return 0;
}
