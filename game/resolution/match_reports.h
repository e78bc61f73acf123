#pragma once
#include <string>

namespace game {

// JSON text of the "Endgame" analytics event; the count travels as a string, as the reports always did.
std::string endgameReport(const std::string& resultText, int playedTimes);

// JSON text of the "Bot played" analytics event for the stat card the bot put on the table.
std::string botPlayedReport(int cardId);

}  // namespace game
