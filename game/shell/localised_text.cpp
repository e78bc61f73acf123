#include "game/shell/localised_text.h"

#include "engine/services/localization.h"

namespace game {

std::string localisedText(const eng::Runtime& runtime, const std::string& key) {
    const auto* loc = runtime.get<eng::Localization>();
    return loc ? loc->text(key) : key;
}

}  // namespace game
