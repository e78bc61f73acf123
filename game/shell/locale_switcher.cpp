/*
 * Restores the stored language on waking and changes it on request, with both paths going through
 * SwitchLocale so that a stored index gets the same range check.
 */
#include "game/shell/locale_switcher.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/localization.h"

namespace game {

void LocaleSwitcher::Awake() {
    auto& settings = runtime().settings();
    if (settings.HasKey("Locale")) {
        SwitchLocale(settings.GetInt("Locale"));
        return;
    }
    // Nothing chosen yet: the platform has selected the device's language; the first press moves on from it.
    if (auto* localization = runtime().get<eng::Localization>()) currentLocaleIndex = localization->selectedIndex();
}

void LocaleSwitcher::SwitchLocale(int needIndex) {
    auto* localization = runtime().get<eng::Localization>();
    const int n = localization ? int(localization->availableLocales().size()) : 0;
    // With three locales and index 2 selected, -1 gives (2 + 1) % 3 = 0. An empty list skips the
    // modulo and leaves -1 for the check below.
    const int index = needIndex == -1 && n > 0 ? (currentLocaleIndex + 1) % n : needIndex;
    // Without the service n is 0, so every index is refused before localization is used.
    if (index < 0 || index >= n) {
        eng::log::warning("Locale index {} is outside the {} available locales; the language stays as it is.",
                          needIndex, n);
        return;
    }
    currentLocaleIndex = index;
    localization->select(index);
    runtime().settings().SetInt("Locale", currentLocaleIndex);
}

}  // namespace game
