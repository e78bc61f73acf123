#pragma once
#include "engine/core/random.h"
#include "game/match/catalogue_records.h"
#include "game/rules/bot_difficulty.h"

#include <vector>

namespace game {

// One hand slot as the bot weighs it: the card's stats this round and their sum.
struct CandidateRow {
    int slot = 0;
    int hp = 0;
    int respect = 0;
    int publicity = 0;
    int sum = 0;
};

// The bot's guess of what the round's event (null: no live event card) and its own double boost do to a
// stat card in hand; the event part is the event table's botEstimateOfEvent.
void estimateEventAndBoost(CandidateRow& row, const eventInfo* event, bool botBoosted);

// Orders two rows for the bot: negative when `a` is better. Lower sums are better in scene 1 (the bot is
// the Warden), higher ones in scene 2.
int compareCandidates(const CandidateRow& a, const CandidateRow& b, int sceneIndex);

// Fills in the sums and sorts the rows best first; rows with equal sums keep their slot order.
std::vector<CandidateRow> rankCandidates(std::vector<CandidateRow> rows, int sceneIndex);

// The slot of a row drawn uniformly from the window's ranks, both ends included.
int pickRankedSlot(const std::vector<CandidateRow>& ranked, RankWindow window, eng::Random& random);

}  // namespace game
