// Any text as one content file: the loaders accept it or name what is wrong, never crash. An input is the
// file's name on the first line (one of kFiles) and the file's text after it; the other files stay as shipped.
#include "engine/core/log.h"
#include "engine/services/localization.h"
#include "game/content/layout.h"
#include "game/content/match_content.h"
#include "game/scenes/game_content.h"
#include "game/shell/menu_content.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {
    "catalogue/prisoner.json", "catalogue/warden.json", "catalogue/events.json", "catalogue/stages.json",
    "catalogue/first_match.json", "layout/match.json", "layout/menu.json", "settings.json",
    "locale/locales.json", "locale/en.json", "locale/ru.json",
};

fs::path gDir;
std::map<std::string, std::string> gShipped;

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every rejected input logs; the lines would drown the fuzzer's output and fill the test capture.
    eng::log::logger().set_level(spdlog::level::off);
    gDir = fs::temp_directory_path() / ("threebars-content-fuzz-" + std::to_string(getpid()));
    for (const char* name : kFiles) {
        fs::create_directories((gDir / name).parent_path());
        gShipped[name] = readAll(fs::path(THREEBARS_CONTENT_DIR) / name);
        writeAll(gDir / name, gShipped[name]);
    }
    std::atexit(removeCopy);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    if (newline == std::string::npos) return 0;
    const std::string name = input.substr(0, newline);
    if (!gShipped.count(name)) return 0;
    writeAll(gDir / name, input.substr(newline + 1));

    if (name.rfind("catalogue/", 0) == 0) {
        auto r = game::loadMatchContent(gDir);
        check(r.content.has_value(), r.error);
    } else if (name == "layout/match.json") {
        auto r = game::loadLayout(gDir, name, game::matchLayoutNames(), game::matchLayoutTemplates());
        check(r.layout.has_value(), r.error);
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
    }

    writeAll(gDir / name, gShipped[name]);
    return 0;
}
