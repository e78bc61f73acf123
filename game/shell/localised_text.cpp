/*
 * Looks up player-facing text through the localisation service, falling back to the key itself
 * when the runtime has no such service.
 */
#include "game/shell/localised_text.h"

#include "engine/services/localization.h"

namespace game {

std::string localisedText(const eng::Runtime& runtime, const std::string& key) {
    const auto* loc = runtime.get<eng::Localization>();
    return loc ? loc->text(key) : key;
}

std::string localisedText(const eng::Runtime& runtime, const std::string& key,
                          const std::map<std::string, std::string>& values) {
    return eng::fillTemplate(localisedText(runtime, key), values);
}

std::string localisedCount(const eng::Runtime& runtime, const std::string& key, long long n) {
    const auto* loc = runtime.get<eng::Localization>();
    return loc ? loc->plural(key, n) : key;
}

}  // namespace game
