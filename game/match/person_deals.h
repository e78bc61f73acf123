#pragma once
// When the person cards come: each side's hand gets its first, second and third person card at a deal
// count drawn from a range (catalogue/person_deals.json). The guided first match deals at fixed counts.
#include "engine/core/random.h"

namespace game {

// Deal counts from..to, both included.
struct DealRange {
    int from = 0;
    int to = 0;
    int draw(eng::Random& random) const { return random.range(from, to + 1); }
};

struct PersonDeals {
    DealRange first{7, 12};
    DealRange second{13, 19};
    DealRange third{21, 27};
    int firstMatchPlayerFirst = 8;
    int firstMatchBotFirst = 9;
    DealRange firstMatchSecond{16, 19};
};

}  // namespace game
