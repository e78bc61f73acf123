// Any text as one content file: the loaders accept it or name what is wrong, never crash, and content they
// accept builds its scene, runs and lays out every label as the screen would. An input is the file's name
// on the first line (one of kFiles) and the file's text after it; the other files stay as shipped.
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/headless/headless_platform.h"
#include "engine/services/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"
#include "game/content/layout.h"
#include "game/content/match_content.h"
#include "game/scenes/game_content.h"
#include "game/scenes/scenes.h"
#include "game/shell/menu_content.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {
    "catalogue/prisoner.json", "catalogue/warden.json", "catalogue/events.json", "catalogue/stages.json",
    "catalogue/first_match.json", "catalogue/bot_difficulty.json", "catalogue/person_deals.json", "layout/match.json", "layout/menu.json", "settings.json",
    "locale/locales.json", "locale/en.json", "locale/ru.json",
};

fs::path gDir;
std::map<std::string, std::string> gShipped;
std::optional<game::GameContent> gShippedContent;  // what an input replaces one part of

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

void removeCopy() { fs::remove_all(gDir); }

void check(bool loaded, const std::string& error) {
    if (loaded == !error.empty()) __builtin_trap();  // either content or a reason, never both or neither
}

// Builds scene `index` from the content, runs its first seconds and lays out every label as a frame drawn
// on the screen does.
void play(game::GameContent content, int index) {
    eng::Runtime rt(std::make_unique<eng::MemorySettings>(), 1);
    eng::HeadlessPlatform platform(rt);
    game::registerScenes(rt, std::make_shared<const game::GameContent>(std::move(content)));
    rt.loadScene(index);
    platform.frames(90);
    for (auto* o : rt.activeScene()->objectsInOrder()) {
        auto* text = o->GetComponent<eng::Text>();
        auto* rect = o->GetComponent<eng::RectTransform>();
        if (text && rect) (void)eng::layoutText(*text, rect->rect(), *platform.metrics);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every rejected input logs; the lines would drown the fuzzer's output and fill the test capture.
    eng::log::logger().set_level(spdlog::level::off);
    gDir = fs::temp_directory_path() / ("threebars-content-fuzz-" + std::to_string(getpid()));
    // The whole content, so that a file the loaders read but no input replaces is there as shipped.
    fs::copy(THREEBARS_CONTENT_DIR, gDir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* name : kFiles) gShipped[name] = readAll(fs::path(THREEBARS_CONTENT_DIR) / name);
    std::atexit(removeCopy);
    auto loaded = game::loadGameContent(gDir);
    if (!loaded.content) __builtin_trap();  // the shipped content must load
    gShippedContent = std::move(*loaded.content);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    if (newline == std::string::npos) return 0;
    const std::string name = input.substr(0, newline);
    if (!gShipped.count(name)) return 0;
    writeAll(gDir / name, input.substr(newline + 1));

    game::GameContent content = *gShippedContent;
    const int matchScene = 1 + int(size % 2);
    if (name.rfind("catalogue/", 0) == 0) {
        auto r = game::loadMatchContent(gDir);
        check(r.content.has_value(), r.error);
        if (r.content) content.match = std::move(*r.content), play(std::move(content), matchScene);
    } else if (name == "layout/match.json") {
        auto r = game::loadLayout(gDir, name, game::matchLayoutNames(), game::matchLayoutTemplates());
        check(r.layout.has_value(), r.error);
        if (r.layout) content.matchLayout = std::move(*r.layout), play(std::move(content), matchScene);
    } else if (name.rfind("locale/", 0) == 0) {
        eng::Localization l;
        l.load(gDir / "locale");
        for (int i = 0; i < int(l.availableLocales().size()); ++i) {
            if (!l.select(i)) __builtin_trap();
            (void)l.text("menu.play");
        }
    } else {
        auto r = game::loadMenuContent(gDir);
        check(r.content.has_value(), r.error);
        if (r.content) content.menu = std::move(*r.content), play(std::move(content), 0);
    }

    writeAll(gDir / name, gShipped[name]);
    return 0;
}
