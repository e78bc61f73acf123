#pragma once
// The three catalogue records. A record is addressed by its index in its list (the catalogue id).
#include <string>

namespace game {

// One stat card of a side's catalogue (15 per side). Texts are locale keys, pictures content paths.
struct cardInfo {
    std::string name;
    std::string description;  // the owner's line when the card is played
    std::string img;          // full picture, shown while the card is enlarged
    std::string imgMin;       // small picture, shown in the hand
    // Level 1 Parameter
    int hp1 = 0;
    int respect1 = 0;
    int publicity1 = 0;
    // Level 2 Parameter
    int hp2 = 0;
    int respect2 = 0;
    int publicity2 = 0;
};

// One person card of a side's catalogue (3 per side); as a rule one of the three values is non-zero.
struct cardPersonInfo {
    std::string name;
    std::string img;
    std::string img2;
    std::string icon;  // the stat icon that flies to its bar
    int hp = 0;
    int publicity = 0;
    int respect = 0;
    std::string description;
};

// One event card, indexed by event id. A set `img` in the shared deck also marks the entry as not drawn.
struct eventInfo {
    std::string img;
    std::string text;  // locale key of the event's rule, shown on the card
    int hp = 0;
    int respect = 0;
    int publicity = 0;
    bool flag = false;  // the event changes no stat card's hp or publicity by itself
};

}  // namespace game
