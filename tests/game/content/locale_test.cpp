/*
 * Checks the text tables in the content folder twice over: through the engine's Localization, and
 * by parsing the JSON directly. The direct path reads the locale list, then one table per listed
 * code, and the key tests compare those tables with each other, with a fixed list of keys and with
 * the keys found in catalogues and layouts. Keys of counted texts are first cut to a base key,
 * because languages differ in their plural forms. The tests share only the folder path and read
 * the files anew, so they can run alone or in any order.
 */
#include "engine/core/log.h"
#include "engine/services/localization.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Table = std::map<std::string, std::string>;

const fs::path kContent = THREEBARS_CONTENT_DIR;

// Reports a missing or malformed file as a test failure but still returns, so callers must cope
// with a value that is not the expected kind.
json readJson(const fs::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file << " is missing";
    // The last argument turns exceptions off: bad input gives a discarded value, which the next
    // line reports with the file's name.
    json j = json::parse(in, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << file << " is not valid JSON";
    return j;
}

// Every table by locale code, read straight from the files (so a duplicate or non-text value shows up).
std::map<std::string, Table> readTables() {
    std::map<std::string, Table> tables;
    for (const auto& locale : readJson(kContent / "locale" / "locales.json")) {
        // An entry without a code gives "", so the file looked for is ".json" and the fault
        // surfaces as a missing file.
        const std::string code = locale.value("code", "");
        const fs::path file = kContent / "locale" / (code + ".json");
        const json j = readJson(file);
        EXPECT_TRUE(j.is_object()) << file;
        // Only this table is skipped; the remaining locales are still read and checked.
        if (!j.is_object()) continue;
        for (const auto& [key, text] : j.items()) {
            EXPECT_TRUE(text.is_string()) << file << ": \"" << key << "\" is not a text";
            // A table comes into being with its first text. A file without any text therefore has
            // no entry, and the count compared with the engine's list falls short.
            if (text.is_string()) tables[code][key] = text.get<std::string>();
        }
    }
    return tables;
}

// An empty string counts as blank too, since the search then finds nothing.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// A counted text's key without its plural category ("stats.wins.few" -> "stats.wins"); other keys as they are.
std::string countedBase(const std::string& key) {
    const size_t dot = key.rfind('.');
    if (dot == std::string::npos) return key;
    const std::string last = key.substr(dot + 1);
    // Only these four endings are cut. "card.level" ends in "level" and stays whole, so a plain
    // key must not end in one of the four words.
    return last == "one" || last == "few" || last == "many" || last == "other" ? key.substr(0, dot) : key;
}

TEST(Locale, EnglishFirstAndTheEngineLoadsEveryTable) {
    // Drops lines logged earlier in the process, so what is captured below comes from this load.
    eng::log::clearCapture();
    eng::Localization localization;
    ASSERT_TRUE(localization.load(kContent / "locale"));
    const auto& locales = localization.availableLocales();
    ASSERT_EQ(locales.size(), readTables().size()) << "every text table is listed, and nothing else";
    EXPECT_EQ(locales[0].code, "en") << "English comes first: it is the fallback";
    // Whatever the load logs fails the test, even if load itself returned true.
    for (const auto& line : eng::log::captured()) ADD_FAILURE() << "loading the texts logged: " << line.text;

    for (size_t i = 0; i < locales.size(); ++i)
        if (locales[i].code == "ru") {
            EXPECT_EQ(locales[i].name, "Русский");
            // Selection goes by position in the list, not by code, which is why the loop looks for
            // the index first.
            ASSERT_TRUE(localization.select(int(i)));
            EXPECT_EQ(localization.text("card.level", {{"{n}", "1"}}), "1 уровень");
        }
    // Going back to the first locale shows that a switch replaces the texts: the same key and
    // number now give "Level 1".
    ASSERT_TRUE(localization.select(0));
    EXPECT_EQ(localization.text("card.level", {{"{n}", "1"}}), "Level 1");
}

// Counted texts differ in their categories by language, so they are compared by their base key: each table
// gives every counted text, with exactly the categories its language counts by.
TEST(Locale, EveryTableHasTheSameKeysAndNoBlankText) {
    const auto tables = readTables();
    ASSERT_FALSE(tables.empty());
    // The union over all tables: plain keys go into the first set, base keys of counted texts into
    // the second. A key that just one table has is thereby demanded of the others.
    std::set<std::string> all, counted;
    for (const auto& [code, table] : tables)
        for (const auto& [key, text] : table) {
            (countedBase(key) == key ? all : counted).insert(countedBase(key));
            if (blank(text)) ADD_FAILURE() << code << ".json: \"" << key << "\" is blank";
        }
    for (const auto& [code, table] : tables) {
        for (const auto& key : all)
            if (!table.contains(key) && !counted.contains(key)) ADD_FAILURE() << code << ".json lacks \"" << key << "\"";
        for (const auto& key : counted) {
            // Such a key is passed over in the loop above, so it is reported here as a clash and
            // not as missing.
            if (all.contains(key)) ADD_FAILURE() << "\"" << key << "\" is both a counted text and a plain one";
            // Collects the forms this table gives for the base key. For "stats.wins" the key
            // "stats.wins.few" adds "few": the base and its dot are cut off.
            std::set<std::string> given;
            for (const auto& [k, text] : table)
                if (k != countedBase(k) && countedBase(k) == key) given.insert(k.substr(key.size() + 1));
            const auto wanted = eng::pluralCategories(code);
            // Compared as sets, so order does not matter, while a missing form and a superfluous
            // one both fail.
            if (given != std::set<std::string>(wanted.begin(), wanted.end()))
                ADD_FAILURE() << code << ".json: the counted text \"" << key << "\" gives " << given.size()
                              << " forms; its language counts by " << wanted.size() << " (" << wanted.front() << "...)";
        }
    }
}

// Lines break at ordinary spaces only. A number closing a sentence ("... drops to 0.") and a dash after a short
// word ("Вы — Заключённый") are bound to their neighbour by a no-break space, so neither stands alone on a line.
TEST(Locale, NumbersAndShortDashesAreBoundToTheirWords) {
    // Matches an ordinary space, digits and a closing mark, as in " 0."; a no-break space has
    // other bytes and does not match. A number followed by a word, as in " 3 cards", is left
    // alone.
    const std::regex loneNumber(R"( [0-9]+[.!?,])");
    const std::regex loneDash(R"((^|\s)\S{1,2} \xE2\x80\x94 )");  // UTF-8 of the em dash
    for (const auto& [code, table] : readTables())
        for (const auto& [key, text] : table) {
            EXPECT_FALSE(std::regex_search(text, loneNumber)) << code << ".json: \"" << key << "\": " << text;
            EXPECT_FALSE(std::regex_search(text, loneDash)) << code << ".json: \"" << key << "\": " << text;
        }
}

// Lists the keys by hand and by pattern, so a text that no catalogue or layout names is still
// missed when it goes. Adding a key to the code means adding it here.
TEST(Locale, KeysTheGameCodesAgainstExist) {
    std::vector<std::string> keys = {"card.level", "intro.0", "intro.1", "intro.2", "story.2", "story.3", "story.4",
                                     "tutorial.panel4_1", "menu.play", "menu.about", "menu.about.text",
                                     "menu.policy.title", "menu.policy.text", "menu.policy.accept", "menu.chef.bubble",
                                     "menu.music", "menu.language", "menu.site", "match.exit.title", "match.exit.yes",
                                     "match.exit.no", "match.help.text", "match.result.win", "match.result.lose",
                                     "match.result.menu", "match.result.restart", "review.title", "review.text",
                                     "review.rate", "review.later", "tutorial.ok"};
    for (const char* side : {"prisoner", "warden"}) {
        // Numbers run from 0 to 14, giving keys from "card.prisoner.0.name" to
        // "card.warden.14.line".
        for (int n = 0; n < 15; ++n)
            for (const char* part : {"name", "line"}) keys.push_back("card." + std::string(side) + "." + std::to_string(n) + "." + part);
        for (int n = 0; n < 3; ++n)
            for (const char* part : {"name", "line"}) keys.push_back("person." + std::string(side) + "." + std::to_string(n) + "." + part);
    }
    // The upper bound is included: 13 events, from 0 to 12.
    for (int n = 0; n <= 12; ++n) keys.push_back("event." + std::to_string(n) + ".text");
    for (int n = 1; n <= 9; ++n) keys.push_back("tutorial.panel" + std::to_string(n));

    for (const auto& [code, table] : readTables())
        for (const auto& key : keys) EXPECT_TRUE(table.contains(key)) << code << ".json lacks \"" << key << "\"";
}

using Uses = std::vector<std::pair<std::string, std::string>>;  // file, key

// Catalogues name their texts by key in "name", "description" and "text"; layouts in "key" and "keyWarden".
void collectTextKeys(const json& node, const std::string& file, const std::set<std::string>& fields, Uses& out) {
    if (node.is_object()) {
        // A listed field holding a string is recorded. If it holds an object or array instead, the
        // walk goes on inside it, so keys nested deeper are still found.
        for (const auto& [field, value] : node.items()) {
            if (fields.contains(field) && value.is_string())
                out.emplace_back(file, value.get<std::string>());
            else
                collectTextKeys(value, file, fields, out);
        }
    } else if (node.is_array()) {
        // Items carry no field name, so a bare string in an array is not recorded; objects in it
        // are searched.
        for (const auto& item : node) collectTextKeys(item, file, fields, out);
    }
}

Uses textKeysIn(const std::string& folder, const std::set<std::string>& fields) {
    Uses used;
    const fs::path dir = kContent / folder;
    // A missing folder gives an empty list, which lets the test below skip itself when neither
    // folder yields a key.
    if (!fs::exists(dir)) return used;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".json")
            collectTextKeys(readJson(entry.path()), folder + "/" + entry.path().filename().string(), fields, used);
    return used;
}

TEST(Locale, EveryTextKeyOfTheCataloguesAndLayoutsExists) {
    // The field names differ by folder because "text" holds a key in a catalogue, while in a
    // layout the key sits one level deeper, as in "title.text.key".
    Uses used = textKeysIn("catalogue", {"name", "description", "text"});
    const Uses layouts = textKeysIn("layout", {"key", "keyWarden"});
    if (used.empty() && layouts.empty()) GTEST_SKIP() << "no catalogues or layouts yet";
    used.insert(used.end(), layouts.begin(), layouts.end());
    for (const auto& [code, table] : readTables())
        for (const auto& [file, key] : used)
            EXPECT_TRUE(table.contains(key)) << file << " names \"" << key << "\", missing from " << code << ".json";
}

}  // namespace
