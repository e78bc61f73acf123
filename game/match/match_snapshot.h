#pragma once
// A match at a clean point: play is free and the table is empty (the initial deal done, or a round
// cleared). Its plain state plus what the scene holds then — the hands, the persons in play, the double
// boost, the selectors and the random source — is all it takes to build the same match again.
#include "game/match/match_state.h"

#include <array>
#include <string>
#include <vector>

namespace game {

// One hand slot as a clean point finds it.
struct HandCard {
    enum class Kind { none, stat, person };
    Kind kind = Kind::none;
    int id = -1;         // the catalogue id of its side's stat or person catalogue
    int level = 1;       // a stat card's level, 1 or 2
    bool boost = false;  // a stat card carries the double boost
    bool operator==(const HandCard&) const = default;
};

// A draw-without-replacement selector: what is left to draw, and what was drawn (in drawing order).
struct SelectorIds {
    std::vector<int> remaining;
    std::vector<int> drawn;
    bool operator==(const SelectorIds&) const = default;
};

struct MatchSnapshot {
    enum class Point {
        dealt,    // the initial deal is done; the first event card comes next
        cleared,  // a round's table is cleared; the refill comes next
    };
    Point point = Point::dealt;
    int scene = 1;        // the match scene: 1 Prisoner, 2 Warden
    int matchId = 0;      // the match's id; its result stores it as counted
    int cleanPoints = 0;  // clean points stored in this match, this one included
    MatchState match;     // its event deck is kept as `eventsLeft`
    std::vector<int> eventsLeft;  // ids of the event deck not drawn yet, while the deck is started
    std::array<HandCard, 6> playerHand{};
    std::array<HandCard, 6> botHand{};
    int playerPerson = -1;  // the person id in play for each side, -1 for none
    int botPerson = -1;
    bool playerBoost = false;  // the double-boost chips
    bool botBoost = false;
    SelectorIds playerStats, botStats, playerPersons, botPersons;
    int tutorialStep = 0;  // outside the guided match it counts the bot's plays
    int stage = 1;         // the progress stage the match was started at, 1..4
    std::string randomState;
};

}  // namespace game
