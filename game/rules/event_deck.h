#pragma once
#include "engine/core/random.h"
#include "game/match/catalogue_records.h"

#include <vector>

namespace game {

// The event every guided first match opens with.
inline constexpr int kFirstMatchEvent = 11;

// What decides the id of a new event card.
struct EventDraw {
    bool opensMatch = false;  // the match's opening event card (the tutorial's gate says)
    int eventNumber = -1;    // a scripted id, -1 for a random draw
    bool isEducation2 = false;
    int cardInScene = 0;
};

// The id of a new event card: 11 as the match's opening event, else the scripted id or a uniform draw from
// `undrawn`. In the first match's first rounds an event that upsets them (the event table says which:
// throwing away cards, dismissing persons) is drawn again, up to 100 draws in all. `undrawn` must not be
// empty unless the id is scripted; `events` is the event table the ids index.
int chooseEventId(const EventDraw& draw, const std::vector<int>& undrawn, const std::vector<eventInfo>& events,
                  eng::Random& random);

}  // namespace game
