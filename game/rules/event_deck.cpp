/*
 * Picks the next event's id: the fixed opener first, then a scripted id or random draws with a
 * limited number of retries.
 */
#include "game/rules/event_deck.h"

#include "game/rules/event_rules.h"

namespace game {

int chooseEventId(const EventDraw& draw, const std::vector<int>& undrawn, const std::vector<eventInfo>& events,
                  eng::Random& random) {
    if (draw.opensMatch) return kFirstMatchEvent;
    const bool avoidUpsets = draw.isEducation2 && draw.cardInScene <= 10;
    auto upsets = [&](int id) {
        return id >= 0 && id < static_cast<int>(events.size()) && upsetsFirstRounds(events[static_cast<size_t>(id)]);
    };
    int id = -1;
    // A scripted id is the same in each attempt, so the limit ends the loop and that id is
    // returned even if it upsets the first rounds.
    for (int attempt = 0; attempt < 100; ++attempt) {
        id = draw.eventNumber != -1 ? draw.eventNumber
                                    : undrawn[static_cast<size_t>(random.range(0, static_cast<int>(undrawn.size())))];
        if (!(avoidUpsets && upsets(id))) break;
    }
    return id;
}

}  // namespace game
