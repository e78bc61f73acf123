#include "game/rules/round_arithmetic.h"

#include <algorithm>

namespace game {

RoundChange roundChange(const RoundCards& c) {
    const bool respectAsHp = c.respectAsHp;
    const int mP = c.playerBoost ? 2 : 1;
    const int mB = c.botBoost ? 2 : 1;
    const StatTriple* all[] = {&c.playerCard, &c.botCard, &c.playerPerson, &c.botPerson};
    auto any = [&](int StatTriple::*stat) {
        return std::any_of(std::begin(all), std::end(all), [&](const StatTriple* t) { return t->*stat != 0; });
    };
    const bool statCardRespect = c.playerCard.respect != 0 || c.botCard.respect != 0;
    const bool personRespect = c.playerPerson.respect != 0 || c.botPerson.respect != 0;
    const int statCardRespectSum = c.playerCard.respect + c.botCard.respect;

    RoundChange change;
    if (any(&StatTriple::publicity))
        change.publicity = c.botPerson.publicity + c.playerPerson.publicity + mB * c.botCard.publicity +
                           mP * c.playerCard.publicity;
    if (personRespect || (!respectAsHp && statCardRespect))
        change.respect = c.botPerson.respect + c.playerPerson.respect + (respectAsHp ? 0 : statCardRespectSum);
    if (any(&StatTriple::hp) || (respectAsHp && statCardRespect))
        change.hp = c.playerPerson.hp + c.botPerson.hp + mB * c.botCard.hp + mP * c.playerCard.hp +
                    (respectAsHp ? statCardRespectSum : 0);
    return change;
}

float changedBarValue(float value, int delta, float lo, float hi) {
    return std::clamp(value + static_cast<float>(delta), lo, hi);
}

std::string changeLabel(int delta) {
    std::string label = std::to_string(delta);
    if (delta > 0) label.insert(label.begin(), '+');  // built in place: GCC 12 warns about "+" + string
    return label;
}

}  // namespace game
