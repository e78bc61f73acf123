#include "game/shell/stored_keys.h"

#include "game/match/stored_match.h"
#include "game/shell/match_statistics.h"
#include "game/shell/player_settings.h"

#include <limits>

namespace game {

eng::KeyRanges storedKeyRanges() {
    constexpr int kMax = std::numeric_limits<int>::max();
    const eng::KeyRange counter{0, kMax, true};
    const eng::KeyRange yesNo{0, 1, false};
    eng::KeyRanges ranges{
        {"launched_times", counter},
        {"played_times", counter},
        {kCountedMatchKey, counter},  // the id of the last match whose result was stored
        {"total_wins", counter},
        {"total_loses", counter},
        {"policy", yesNo},
        {"music_state", yesNo},
        {"Intro", yesNo},
        {"Education", yesNo},
        {"Turorial_7", yesNo},
        {"has_reviewed", yesNo},
        {"Storyline", {0, 4, false}},  // the last progress stage whose story was shown
        {"Locale", {0, 255, false}},   // an index into the content's language list, checked again there
    };
    ranges.merge(playerSettingRanges());
    ranges.merge(statisticsRanges());
    return ranges;
}

}  // namespace game
