/*
 * Joins analytics JSON by hand, with numbers written as quoted strings, so card 7 gives
 * {"Card":"7"}.
 */
#include "game/resolution/match_reports.h"

namespace game {

std::string endgameReport(const std::string& resultText, int playedTimes) {
    return "{\"result\":\"" + resultText + "\", \"playedTimes\":\"" + std::to_string(playedTimes) + "\"}";
}

std::string botPlayedReport(int cardId) {
    return "{\"Card\":\"" + std::to_string(cardId) + "\"}";
}

}  // namespace game
