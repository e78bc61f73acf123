// The end test after every round: the result panel, the stored counters and the "Endgame" report.
#include "engine/core/runtime.h"
#include "engine/services/analytics.h"
#include "game/match/game_manager.h"
#include "game/resolution/match_reports.h"
#include "game/resolution/match_result.h"
#include "game/shell/audio.h"

namespace game {

void gameManager::CheckEndgame() {
    // A match ends once: a round resolved twice must not count or report it again.
    if (flagEndgame) return;
    const std::optional<MatchResult> result = matchResult(hpV, publicityV, sceneIndex());
    if (!result) return;

    if (Audio* a = audio()) a->StartCoroutine(a->FadeOutTheme());
    eng::Settings& settings = runtime().settings();
    const int played = settings.GetInt("played_times", 0) + 1;
    settings.SetInt("played_times", played);
    if (resultImg) resultImg->SetActive(true);
    if (resWin) resWin->SetActive(result->win);
    if (resLose) resLose->SetActive(!result->win);
    if (result->win) {
        StartCoroutine(TryInappReview());
        settings.SetInt("total_wins", ++totalWins);
    } else {
        settings.SetInt("total_loses", ++totalLoses);
    }
    flagEndgame = true;
    if (auto* analytics = runtime().get<eng::Analytics>()) analytics->report("Endgame", endgameReport(result->text, played));
}

}  // namespace game
