/*
 * Gathers what the menu scene is built from: two layouts that must load, and tuning values that
 * may each fall back to a default. loadMenuContent takes the menu layout first, then the panels,
 * and returns the first layout error without going further. The settings are read only after both
 * layouts are there, and their problems go to the log, not into the result.
 */
#include "game/shell/menu_content.h"

#include "engine/core/content_limits.h"
#include "engine/core/log.h"
#include "engine/core/plain_file.h"
#include "game/shell/main_menu.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace game {

const std::vector<std::string>& menuLayoutNames() {
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"menuCanvas", "safeArea", "main", "playButton", "continueButton", "chefButton", "chefBubble",
                                      "aboutButton", "musicButton", "languageButton", "siteButton", "policy",
                                      "about", "introCanvas", "introBackdrop", "storyBackdrop"};
        for (int i = 0; i < 3; ++i) {
            n.push_back("intro" + std::to_string(i));
            n.push_back("introDot" + std::to_string(i));
        }
        // Only the first page of each story stage is required; storyPageNames finds the further
        // ones.
        for (int stage = 2; stage <= 4; ++stage) n.push_back("story" + std::to_string(stage) + "Page0");
        return n;
    }();
    return names;
}

// Counts up from page 0 and stops at the first missing name, so a gap ends the story: with pages
// 0, 1 and 3 only the first two are returned.
std::vector<std::string> storyPageNames(const Layout& layout, int stage) {
    std::vector<std::string> out;
    for (int i = 0;; ++i) {
        std::string name = "story" + std::to_string(stage) + "Page" + std::to_string(i);
        if (!layout.find(name)) return out;
        out.push_back(std::move(name));
    }
}

namespace {

const char* kSettingsFile = "settings.json";

// An absent key keeps the default without a message. A wrong JSON type makes get throw, and that
// case and a value refused by `valid` both end at the error line. `value` is written only after
// the check, so the line can print what is kept.
template <class T>
void readField(const nlohmann::json& root, const char* key, T& value, bool (*valid)(const T&), const char* rule) {
    if (!root.contains(key)) return;
    try {
        T read = root.at(key).get<T>();
        if (valid(read)) {
            value = read;
            return;
        }
    } catch (const nlohmann::json::exception&) {
    }
    eng::log::error("{}: {}: {}; keeping {}.", kSettingsFile, key, rule, nlohmann::json(value).dump());
}

}  // namespace

MenuSettings loadMenuSettings(const std::filesystem::path& contentDir) {
    MenuSettings s;
    std::string problem;
    auto text = eng::files::readText(contentDir / kSettingsFile, eng::limits::kContentFileBytes, problem);
    if (!text) {
        eng::log::warning("{}: cannot be read ({}); the menu uses its default settings.", kSettingsFile, problem);
        return s;
    }
    // With exceptions switched off, broken JSON gives a discarded value. That is not an object, so
    // the next check catches it together with valid JSON of another kind, such as an array.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object()) {
        eng::log::error("{}: not a JSON object; the menu uses its default settings.", kSettingsFile);
        return s;
    }
    // The type is spelled out because a lambda converts to the function pointer `valid` only once
    // T is fixed.
    readField<std::string>(root, "siteAddress", s.siteAddress, [](const std::string& a) { return isSiteAddress(a); },
                           "must be an http:// or https:// address");
    readField<std::string>(root, "reportAddress", s.reportAddress,
                           [](const std::string& a) { return isMailAddress(a); },
                           "must be a plain mail address (name@domain, no spaces, ? or &)");
    readField<float>(root, "minDistanceForSwipe", s.minDistanceForSwipe,
                     [](const float& d) { return d >= 10 && d <= 400; },
                     "must be 10 to 400 pixels (with 0 every tap counts as a swipe)");
    readField<float>(root, "pageSlideSeconds", s.pageSlideSeconds, [](const float& t) { return t > 0 && t <= 5; },
                     "must be above 0 and at most 5 seconds");
    // Starts with the default colour, so an absent or refused field changes nothing. Only a list
    // of exactly four numbers replaces it, which keeps the four indexes below in range.
    std::vector<float> dot{s.dotColor.r, s.dotColor.g, s.dotColor.b, s.dotColor.a};
    readField<std::vector<float>>(root, "dotColor", dot, [](const std::vector<float>& c) { return c.size() == 4; },
                                  "must be [r, g, b, a] in 0..1");
    s.dotColor = {dot[0], dot[1], dot[2], dot[3]};
    return s;
}

MenuContentResult loadMenuContent(const std::filesystem::path& contentDir) {
    MenuContentResult result;
    auto layout = loadLayout(contentDir, "layout/menu.json", menuLayoutNames(), {});
    if (!layout.layout) {
        result.error = layout.error;
        return result;
    }
    auto panels = loadLayout(contentDir, "layout/panels.json", {"settingsPanel", "statisticsPanel"}, {});
    if (!panels.layout) {
        result.error = panels.error;
        return result;
    }
    result.content = MenuContent{std::move(*layout.layout), loadMenuSettings(contentDir), std::move(*panels.layout)};
    return result;
}

}  // namespace game
