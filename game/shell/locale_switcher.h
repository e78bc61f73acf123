#pragma once
#include "engine/core/component.h"

namespace game {

// The language button: cycles through the available locales and remembers the choice as "Locale". A stored
// choice is selected as it wakes; without one it starts from the locale the platform selected (the
// device's language), so its first press moves to the next.
class LocaleSwitcher : public eng::Component {
public:
    int currentLocaleIndex = 0;  // position in the localisation service's list

    void Awake() override;
    // -1 selects the next locale (wrapping); any other value selects that index. An index outside the
    // list is refused: nothing is selected, stored or changed.
    void SwitchLocale(int needIndex);
};

}  // namespace game
