#pragma once
#include "engine/core/event.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace eng {

struct Locale {
    std::string code;  // "en", "ru"
    std::string name;  // shown to the player in its own language
};

// The available locales in a fixed order, the selected one, and its string table. Tables come from
// content: locales.json lists the locales; <code>.json holds flat key → text pairs.
// True for a locale code the game accepts: letters, with at most one hyphen ("en", "pt-BR").
bool isLocaleCode(const std::string& code);

// Counted texts. A counted text is stored once per plural category under "<key>.<category>"
// ("stats.matches.one": "{n} match", "stats.matches.other": "{n} matches"); the category of a whole
// number follows the language's own rule: Russian one (1, 21, 101), few (2-4, 22-24), many (0, 5-20, 25);
// English and any language without a rule here one (1) and other.
std::string pluralCategory(const std::string& localeCode, long long n);
// The categories a language's counted texts must give, in a fixed order: {"one", "few", "many"} for
// Russian, {"one", "other"} for English.
std::vector<std::string> pluralCategories(const std::string& localeCode);
// `pattern` with each stand-in of `values` (the key, braces included: "{n}") replaced by its value.
std::string fillTemplate(std::string pattern, const std::map<std::string, std::string>& values);

class Localization {
public:
    // Loads the locale list and every table from `dir`; problems are logged and leave what loaded.
    bool load(const std::filesystem::path& dir);
    void setTables(std::vector<Locale> locales, std::map<std::string, std::map<std::string, std::string>> tables);

    const std::vector<Locale>& availableLocales() const { return locales_; }
    int selectedIndex() const { return selected_; }
    const Locale* selectedLocale() const;
    // Selects a locale by index; an index outside the list is refused (false) and nothing changes.
    bool select(int index);
    // The index of the first of `languages` (the device's preferred ones, best first: "ru-RU", "pt_BR", "en")
    // that is available, matched by language and ignoring the region; else English; else the first.
    int preferredIndex(const std::vector<std::string>& languages) const;

    // The text of `key` in the selected locale; the key itself when the table lacks it.
    std::string text(const std::string& key) const;
    // The text of `key` with its stand-ins filled ("Level {n}" with {"{n}", "2"} gives "Level 2").
    std::string text(const std::string& key, const std::map<std::string, std::string>& values) const;
    // The counted text of `key` for `n`: "<key>.<category of n>", with "{n}" filled; a table that lacks
    // that category falls back to "<key>.other", then to the key itself.
    std::string plural(const std::string& key, long long n) const;
    bool has(const std::string& key, const std::string& code) const;
    const std::map<std::string, std::string>* table(const std::string& code) const;

    // Raised after the selected locale changed; localised labels and pictures rebind on it.
    Event<> changed;

private:
    std::vector<Locale> locales_;
    std::map<std::string, std::map<std::string, std::string>> tables_;
    int selected_ = 0;
};

}  // namespace eng
