#pragma once
#include "engine/core/component.h"

#include <map>
#include <string>

namespace eng {

// Keeps a Text on its object showing the localised text of `key`, following locale changes.
class LocalizedText : public Component {
public:
    std::string key;
    // Stand-ins replaced in the text after it is looked up ("{file}" -> "settings.json.broken-1").
    std::map<std::string, std::string> values;
    void OnEnable() override;
    void OnDisable() override;
    void refresh();

private:
    uint64_t subscription_ = 0;
};

// A localised-picture binding: while switched on, the Image on its object shows the picture listed for
// the selected locale's code (or `fallback`).
class LocalizedImage : public Component {
public:
    std::map<std::string, std::string> spriteByLocale;
    std::string fallback;
    void OnEnable() override;
    void OnDisable() override;
    void refresh();

private:
    uint64_t subscription_ = 0;
};

}  // namespace eng
