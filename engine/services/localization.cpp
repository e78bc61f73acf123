/*
 * Loads the locale list and its string tables from a content folder, keeps one locale selected and
 * answers text lookups from that locale's table. load reads and checks the JSON, then hands the
 * results to setTables, which replaces both lists and raises changed; select raises it too, so
 * listeners can read their texts again. A lookup goes from the selected locale to its table to the
 * key, and gives back the key itself when a step finds nothing. Counted texts add a plural
 * category to the key before the same lookup.
 */
#include "engine/services/localization.h"

#include "engine/core/log.h"

#include "engine/core/content_limits.h"
#include "engine/core/plain_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace eng {

namespace {

std::optional<nlohmann::json> readJson(const std::filesystem::path& file) {
    std::string problem;
    auto text = files::readText(file, limits::kContentFileBytes, problem);
    if (!text) {
        log::error("Cannot read {}: {}", file.string(), problem);
        return std::nullopt;
    }
    // With exceptions turned off by the last argument, malformed input comes back as a discarded
    // value instead of throwing.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        log::error("Cannot read {}: it is not valid JSON", file.string());
        return std::nullopt;
    }
    return json;
}

// locales.json: [{"code": "en", "name": "English"}, …], or the same list under "locales".
std::vector<Locale> parseLocales(const nlohmann::json& json, const std::filesystem::path& file) {
    const nlohmann::json* list = &json;
    if (json.is_object() && json.contains("locales")) list = &json["locales"];
    std::vector<Locale> locales;
    if (!list->is_array()) {
        log::error("{} should hold a list of locales with \"code\" and \"name\"", file.string());
        return locales;
    }
    // A bad entry costs only itself: it is logged and skipped, and the locales around it keep
    // their order, which is the order the selected index counts in.
    for (auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string() ||
            entry["code"].get<std::string>().empty()) {
            log::warning("{}: skipped a locale without a \"code\" text", file.string());
            continue;
        }
        if (!isLocaleCode(entry["code"].get<std::string>())) {
            log::error("{}: skipped the locale \"{}\": a code is letters with at most one hyphen (\"en\", \"pt-BR\")",
                       file.string(), entry["code"].get<std::string>());
            continue;
        }
        Locale l;
        l.code = entry["code"].get<std::string>();
        // A missing name, or one that is not text, falls back to the code, so the locale still has
        // something to show.
        l.name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : l.code;
        locales.push_back(std::move(l));
    }
    return locales;
}

std::map<std::string, std::string> parseTable(const nlohmann::json& json, const std::filesystem::path& file) {
    std::map<std::string, std::string> table;
    if (!json.is_object()) {
        log::error("{} should be an object of key to text pairs", file.string());
        return table;
    }
    for (auto& [key, value] : json.items()) {
        if (value.is_string() && value.get_ref<const std::string&>().size() > limits::kTextBytes) {
            std::string text = value.get<std::string>();
            // resize drops the byte at cut and what follows, so cut moves back while that byte is
            // a UTF-8 continuation byte. If a three-byte character starts one byte before the
            // limit, text[cut] is its second byte; cut steps back once and the whole character
            // goes.
            size_t cut = limits::kTextBytes;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
            text.resize(cut);
            log::error("{}: the text of \"{}\" is {} bytes long, more than the {} a text may hold; it is cut short",
                       file.string(), key, value.get_ref<const std::string&>().size(), limits::kTextBytes);
            table[key] = std::move(text);
        } else if (value.is_string())
            table[key] = value.get<std::string>();
        else
            log::warning("{}: the value of \"{}\" is not a text; skipped", file.string(), key);
    }
    return table;
}

}  // namespace

bool isLocaleCode(const std::string& code) {
    // Letters and at most one hyphen between them: a code names a file in the content folder, so nothing
    // else (no dots, no slashes) may come through it. Each part is 1 to 8 ASCII letters. (Checked by hand:
    // std::regex was the only regular expression in the game, and a browser compiles its code on the page's
    // start.)
    auto letters = [](std::string_view part) {
        return !part.empty() && part.size() <= 8 &&
               std::all_of(part.begin(), part.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    };
    const std::string_view view = code;
    const size_t hyphen = view.find('-');
    if (hyphen == std::string_view::npos) return letters(view);
    // Only the first hyphen splits the code. A second one lands in the right part and fails the
    // letter test, so "a-b-c" is refused, and "en-" is refused for its empty right part.
    return letters(view.substr(0, hyphen)) && letters(view.substr(hyphen + 1));
}

std::string pluralCategory(const std::string& localeCode, long long n) {
    // The sign is dropped in unsigned arithmetic, because negating the lowest long long as a
    // signed number would overflow. -21 gives 21 and so takes the same category as 21.
    const unsigned long long a = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    const std::string language = localeCode.substr(0, localeCode.find('-'));
    if (language == "ru") {
        // The last digit picks the form, except that 11 to 14 go to "many": 21 has last 1 and
        // lastTwo 21, so "one"; 111 has lastTwo 11, so "many"; 22 is "few" but 12 is "many".
        const auto last = a % 10, lastTwo = a % 100;
        if (last == 1 && lastTwo != 11) return "one";
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "few";
        return "many";
    }
    return a == 1 ? "one" : "other";
}

std::vector<std::string> pluralCategories(const std::string& localeCode) {
    if (localeCode.substr(0, localeCode.find('-')) == "ru") return {"one", "few", "many"};
    return {"one", "other"};
}

std::string fillTemplate(std::string pattern, const std::map<std::string, std::string>& values) {
    for (const auto& [standIn, value] : values)
        for (size_t at = pattern.find(standIn); at != std::string::npos; at = pattern.find(standIn, at + value.size()))
            pattern.replace(at, standIn.size(), value);
    return pattern;
}

// An unreadable list returns false before setTables, so the earlier locales and tables stay. An
// unreadable table also gives false, but its locale remains in the list and its texts come out as
// their keys.
bool Localization::load(const std::filesystem::path& dir) {
    auto listFile = dir / "locales.json";
    auto list = readJson(listFile);
    if (!list) return false;
    std::vector<Locale> locales = parseLocales(*list, listFile);
    std::map<std::string, std::map<std::string, std::string>> tables;
    bool complete = !locales.empty();
    for (auto& l : locales) {
        auto file = dir / (l.code + ".json");
        if (auto json = readJson(file))
            tables[l.code] = parseTable(*json, file);
        else
            complete = false;
    }
    setTables(std::move(locales), std::move(tables));
    return complete;
}

void Localization::setTables(std::vector<Locale> locales,
                             std::map<std::string, std::map<std::string, std::string>> tables) {
    locales_ = std::move(locales);
    tables_ = std::move(tables);
    // The selection is kept as an index, not a code: index 2 survives a new list of three but
    // falls back to 0 for a list of two.
    if (selected_ < 0 || selected_ >= int(locales_.size())) selected_ = 0;
    // Raised only once both members and the index are in place, since listeners may look texts up
    // straight away.
    changed.raise();
}

// The result points into locales_, so it must not be kept across setTables. It is null when the
// list is empty.
const Locale* Localization::selectedLocale() const {
    if (selected_ < 0 || selected_ >= int(locales_.size())) return nullptr;
    return &locales_[size_t(selected_)];
}

bool Localization::select(int index) {
    if (index < 0 || index >= int(locales_.size())) {
        log::warning("There is no locale number {} (there are {}); the locale stays as it is", index,
                     locales_.size());
        return false;
    }
    selected_ = index;
    // Choosing the locale that is already selected raises the event as well.
    changed.raise();
    return true;
}

int Localization::preferredIndex(const std::vector<std::string>& languages) const {
    auto indexOf = [this](std::string code) {
        // Cuts off region, encoding and modifier: "ru-RU" and "ru_RU.UTF-8" both become "ru". An
        // empty result matches no locale.
        code = code.substr(0, code.find_first_of("-_.@"));
        std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        for (size_t i = 0; i < locales_.size(); ++i)
            if (!code.empty() && locales_[i].code == code) return int(i);
        return -1;
    };
    for (const auto& language : languages)
        if (int i = indexOf(language); i >= 0) return i;
    // Without an "en" locale indexOf gives -1, which max turns into 0. An empty list gives 0 too,
    // an index that select refuses.
    return std::max(indexOf("en"), 0);
}

std::string Localization::text(const std::string& key) const {
    const Locale* l = selectedLocale();
    if (!l) return key;
    auto* t = table(l->code);
    if (!t) return key;
    auto it = t->find(key);
    return it == t->end() ? key : it->second;
}

std::string Localization::text(const std::string& key, const std::map<std::string, std::string>& values) const {
    return fillTemplate(text(key), values);
}

std::string Localization::plural(const std::string& key, long long n) const {
    const Locale* l = selectedLocale();
    const std::map<std::string, std::string> count{{"{n}", std::to_string(n)}};
    if (!l) return key;
    // has is asked before text because text answers a missing key with the key itself, which would
    // end the search at the first form. For 5 in Russian, "stats.matches.many" is tried, then
    // "stats.matches.other".
    for (const std::string& form : {key + "." + pluralCategory(l->code, n), key + ".other"})
        if (has(form, l->code)) return text(form, count);
    return key;
}

bool Localization::has(const std::string& key, const std::string& code) const {
    auto* t = table(code);
    return t && t->count(key);
}

// The pointer leads into tables_ and holds only until the next setTables; null means the code has
// no table.
const std::map<std::string, std::string>* Localization::table(const std::string& code) const {
    auto it = tables_.find(code);
    return it == tables_.end() ? nullptr : &it->second;
}

}  // namespace eng
