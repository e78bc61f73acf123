// The end test after every round: the result panel, the stored counters and the "Endgame" report.
#include "engine/core/runtime.h"
#include "engine/services/analytics.h"
#include "game/match/game_manager.h"
#include "game/resolution/match_reports.h"
#include "game/resolution/match_result.h"
#include "game/resolution/stored_result.h"
#include "game/shell/audio.h"

namespace game {

void gameManager::CheckEndgame() {
    // A match ends once: a round resolved twice must not count or report it again.
    if (flagEndgame) return;
    const std::optional<MatchResult> result = matchResult(hpV, publicityV, sceneIndex());
    if (!result) return;

    if (Audio* a = audio()) a->StartCoroutine(a->FadeOutTheme());
    if (resultImg) resultImg->SetActive(true);
    if (resWin) resWin->SetActive(result->win);
    if (resLose) resLose->SetActive(!result->win);
    if (result->win) StartCoroutine(TryInappReview());
    flagEndgame = true;
    if (const float delay = testResultWriteDelay(); delay > 0.0f)
        StartCoroutine(StoreResultAfter(delay, *result));
    else
        StoreResult(*result);
}

void gameManager::StoreResult(const MatchResult& result) {
    const int played = storeMatchResult(runtime().settings(), MatchRecord{result.win});
    totalWins = runtime().settings().GetInt("total_wins", 0);
    totalLoses = runtime().settings().GetInt("total_loses", 0);
    if (auto* analytics = runtime().get<eng::Analytics>()) analytics->report("Endgame", endgameReport(result.text, played));
}

eng::Routine gameManager::StoreResultAfter(float seconds, MatchResult result) {
    co_await eng::WaitSeconds{seconds};
    StoreResult(result);
}

}  // namespace game
