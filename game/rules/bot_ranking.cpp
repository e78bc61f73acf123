/*
 * Weighs the bot's hand in order: estimate each row, sum and sort the rows, then draw a rank.
 */
#include "game/rules/bot_ranking.h"

#include "game/rules/event_rules.h"

#include <algorithm>

namespace game {

void estimateEventAndBoost(CandidateRow& row, const eventInfo* event, bool botBoosted) {
    if (event) {
        const CardEventChange change = botEstimateOfEvent(*event, row.hp, row.publicity);
        row.hp += change.hp;
        row.publicity += change.publicity;
        if (change.noRespect) row.respect = 0;
    }
    // Doubling follows the event, so hp 2 with an event change of 1 becomes 6; respect is not
    // doubled.
    if (botBoosted) {
        row.hp *= 2;
        row.publicity *= 2;
    }
}

int compareCandidates(const CandidateRow& a, const CandidateRow& b, int sceneIndex) {
    const int order = (a.sum > b.sum) - (a.sum < b.sum);
    // Sums 3 and 5 give -1, so 3 is better; scene 2 flips the sign and 5 wins.
    return sceneIndex == 2 ? -order : order;
}

std::vector<CandidateRow> rankCandidates(std::vector<CandidateRow> rows, int sceneIndex) {
    for (CandidateRow& r : rows) r.sum = r.hp + r.respect + r.publicity;
    std::stable_sort(rows.begin(), rows.end(), [sceneIndex](const CandidateRow& a, const CandidateRow& b) {
        return compareCandidates(a, b, sceneIndex) < 0;
    });
    return rows;
}

int pickRankedSlot(const std::vector<CandidateRow>& ranked, RankWindow window, eng::Random& random) {
    if (ranked.empty()) return 0;
    // Ranks past the end fall on the last row: with 3 rows, a window of 2 to 4 picks the third.
    const int rank = std::min(random.range(window.first, window.last + 1), static_cast<int>(ranked.size()) - 1);
    return ranked[static_cast<size_t>(rank)].slot;
}

}  // namespace game
