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
