#pragma once
#include "engine/core/random.h"

#include <vector>

namespace game {

// Event ids with a rule of their own beyond the stat-card changes.
inline constexpr int kFirstMatchEvent = 11;
inline constexpr int kDropOldestEvent = 5;
inline constexpr int kDismissPersonsEvent = 8;
inline constexpr int kDismissPersonsEvent2 = 10;

// What decides the id of a new event card.
struct EventDraw {
    int stepEducation = 0;   // the tutorial's counter; 0 before the bot's first play
    int eventNumber = -1;    // a scripted id, -1 for a random draw
    bool isEducation2 = false;
    int cardInScene = 0;
};

// The id of a new event card: 11 as the first event, else the scripted id or a uniform draw from
// `undrawn`. In the first match's first rounds the card-throwing and person-dismissing events are drawn
// again, up to 100 draws in all. `undrawn` must not be empty unless the id is scripted.
int chooseEventId(const EventDraw& draw, const std::vector<int>& undrawn, eng::Random& random);

}  // namespace game
