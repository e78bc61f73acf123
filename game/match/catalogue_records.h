#pragma once
// The three catalogue records. A record is addressed by its index in its list (the catalogue id).
#include "game/rules/event_effect.h"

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

// One event card, indexed by event id: one row of the event table. What its effect does is written in
// game/rules/event_rules.cpp. A set `img` in the shared deck also marks the entry as not drawn.
struct eventInfo {
    std::string img;
    std::string text;  // locale key of the event's rule, shown on the card
    EventEffect effect = EventEffect::none;
    int hp = 0;         // added to a stat card's hp by the effect changeStats, when the card's hp is of hpActsOn's sign
    ValueSign hpActsOn = ValueSign::any;
    int respect = 0;    // read by no effect
    int publicity = 0;  // added to a stat card's publicity by changeStats, when of publicityActsOn's sign
    ValueSign publicityActsOn = ValueSign::any;
    bool flag = false;  // the event changes no stat card's hp or publicity on the card (the bot does not look)
};

}  // namespace game
