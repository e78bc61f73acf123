// The end test after every round: the result panel, the stored counters and the "Endgame" report.
#include "engine/core/runtime.h"
#include "engine/services/analytics.h"
#include "engine/services/localization.h"
#include "game/match/base_game_configuration.h"
#include "game/match/game_manager.h"
#include "game/match/stored_match.h"
#include "game/onboarding/guided_replay.h"
#include "game/resolution/match_reports.h"
#include "game/resolution/match_result.h"
#include "game/resolution/stored_result.h"
#include "game/rules/stage_choice.h"
#include "game/shell/audio.h"
#include "game/shell/match_statistics.h"
#include "game/shell/player_settings.h"

namespace game {

void gameManager::CheckEndgame() {
    // A match ends once: a round resolved twice must not count or report it again.
    if (flagEndgame) return;
    const std::optional<MatchResult> result = matchResult(hpV, publicityV, sceneIndex());
    if (!result) return;

    if (Audio* a = audio()) a->StartCoroutine(a->FadeOutTheme());
    vibrateIfWanted(runtime(), kEndVibrationMs);
    if (resultImg) resultImg->SetActive(true);
    if (resWin) resWin->SetActive(result->win);
    if (resLose) resLose->SetActive(!result->win);
    flagEndgame = true;
    // A replay of the guided match is practice: nothing of it is stored or reported.
    if (replayingGuidedMatch(runtime())) {
        showResultDetails(hpV == 0.0f);
        return;
    }
    if (result->win) StartCoroutine(TryInappReview());
    if (const float delay = testResultWriteDelay(); delay > 0.0f)
        StartCoroutine(StoreResultAfter(delay, *result));
    else
        StoreResult(*result);
}

void gameManager::StoreResult(const MatchResult& result) {
    const int played =
        storeMatchResult(runtime().settings(), MatchRecord{result.win, sceneIndex() == 2, roundsPlayed, matchId_});
    // Counted: the stored match is over. A kill before this leaves a file its id marks as counted.
    if (StoredMatchFile* file = storedMatchFile()) file->discard();
    totalWins = runtime().settings().GetInt("total_wins", 0);
    totalLoses = runtime().settings().GetInt("total_loses", 0);
    showResultDetails(hpV == 0.0f);
    if (auto* analytics = runtime().get<eng::Analytics>()) analytics->report("Endgame", endgameReport(result.text, played));
}

eng::Routine gameManager::StoreResultAfter(float seconds, MatchResult result) {
    co_await eng::WaitSeconds{seconds};
    StoreResult(result);
}

void gameManager::showResultDetails(bool healthEnded) {
    auto* texts = runtime().get<eng::Localization>();
    if (!texts) return;
    if (resultReason) resultReason->text = texts->text(healthEnded ? "match.result.health" : "match.result.publicity");
    if (!resultProgress) return;
    // While the Warden's side is locked, how far the player is from opening it; the stage is computed
    // afresh from the counters just stored.
    auto* config = baseGameConfiguration.get();
    const int played = runtime().settings().GetInt("played_times", 0);
    const int won = runtime().settings().GetInt("total_wins", 0);
    const bool locked = config && stageFor(config->values, played, won) < kLastStage;
    resultProgress->gameObject().SetActive(locked);
    if (!locked) return;
    // The side opens at either threshold, so the panel counts down to both.
    resultProgress->text = texts->text(
        "match.result.unlock",
        {{"{matches}", texts->plural("match.result.matchesLeft", config->values.step4PayedTimes - played)},
         {"{wins}", texts->plural("match.result.winsLeft", config->values.step4TotalWins - won)}});
}

}  // namespace game
