/*
 * Picks the id of a new event card, redrawing when the early rounds should not get the event.
 */
#include "game/resolution/event_deck.h"

namespace game {

namespace {
bool upsetsFirstRounds(int id) {
    return id == kDropOldestEvent || id == kDismissPersonsEvent || id == kDismissPersonsEvent2;
}
}  // namespace

int chooseEventId(const EventDraw& draw, const std::vector<int>& undrawn, eng::Random& random) {
    if (draw.stepEducation == 0) return kFirstMatchEvent;
    const bool avoidUpsets = draw.isEducation2 && draw.cardInScene <= 10;
    int id = -1;
    // The cap ends a loop that no draw can satisfy: a scripted 5 with avoidUpsets set comes back
    // every time and is returned after 100 passes.
    for (int attempt = 0; attempt < 100; ++attempt) {
        id = draw.eventNumber != -1 ? draw.eventNumber
                                    : undrawn[static_cast<size_t>(random.range(0, static_cast<int>(undrawn.size())))];
        if (!(avoidUpsets && upsetsFirstRounds(id))) break;
    }
    return id;
}

}  // namespace game
