#pragma once
#include <optional>
#include <string>

namespace game {

// hp, respect and publicity of one card on the table; zeros stand for a missing card.
struct StatTriple {
    int hp = 0;
    int respect = 0;
    int publicity = 0;
};

// What lies on the table when a round is resolved.
struct RoundCards {
    StatTriple playerCard, botCard, playerPerson, botPerson;
    bool playerBoost = false;  // the player's chip is active: its stat card's hp and publicity count twice
    bool botBoost = false;
    bool respectAsHp = false;  // the round's event counts the stat cards' respect as hp
};

// The change of each bar, or none for a bar that no card touches (it is then neither animated nor
// labelled). A change may sum to 0 and still animates.
struct RoundChange {
    std::optional<int> publicity, respect, hp;
};

RoundChange roundChange(const RoundCards& cards);

// The bar value after a change, kept inside lo..hi.
float changedBarValue(float value, int delta, float lo, float hi);

// The label beside a bar: "+3", "0", "-2".
std::string changeLabel(int delta);

}  // namespace game
