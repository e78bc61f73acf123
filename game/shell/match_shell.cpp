// The match screen's own controls and the one-time review prompt after a won match.
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/analytics.h"
#include "game/match/game_manager.h"
#include "game/match/stored_match.h"
#include "game/onboarding/start_tutorial.h"
#include "game/shell/audio.h"
#include "game/shell/localised_text.h"
#include "game/shell/match_shell.h"
#include "game/shell/player_settings.h"

#include <string>

namespace game {

namespace {
void toggle(const eng::Ref<eng::GameObject>& panel) {
    if (panel) panel->SetActive(!panel->activeSelf());
}
// An empty error and the text "NoError" both mean success; any other text is a failure.
bool failed(const eng::ReviewOperation& op) { return !op.error.empty() && op.error != "NoError"; }
}  // namespace

// Leaving a match abandons it: it counts as nothing and is not offered again.
void gameManager::restart() {
    // Discarded before the menu scene loads, because the menu offers "Continue" while a stored
    // match can be continued. Without a stored match file only the scene change happens.
    if (StoredMatchFile* file = storedMatchFile()) file->discard();
    runtime().loadScene(0);
}
void gameManager::Exit() { restart(); }
void gameManager::ShowPanelExit() { toggle(panelExit); }
void gameManager::ShowPanelHelp() { toggle(panelHelp); }

void gameManager::ClosePanel1() {
    if (Tutorial) Tutorial->ClosePanel1();
}
void gameManager::ClosePanel3() {
    // step10 returns a routine, so it is handed to StartCoroutine; the other closing steps are
    // plain calls.
    if (Tutorial) StartCoroutine(Tutorial->step10());
}
void gameManager::ClosePanel4() {
    if (Tutorial) Tutorial->ClosePanel4();
}
// A missed drag gives the same length of vibration as a played card, and the nudge comes only
// while a tutorial is attached.
void gameManager::personDragMissed() {
    if (auto* a = audio()) Audio::play(a->missSound);
    vibrateIfWanted(runtime(), kPlayVibrationMs);
    if (Tutorial) Tutorial->nudgePersonPanel();
}
void gameManager::ClosePanel6() {
    if (Tutorial) Tutorial->ClosePanel6();
}

std::string reviewReport(int launchedTimes, int playedTimes) {
    // Put together by hand, which works because integers need no JSON escaping: 3 and 5 give
    // {"launchedTimes":"3", "playedTimes":"5"}.
    return std::string("{\"launchedTimes\":\"") + std::to_string(launchedTimes) + "\", \"playedTimes\":\"" +
           std::to_string(playedTimes) + "\"}";
}

eng::Routine gameManager::TryInappReview() {
    co_await eng::WaitSeconds{1};
    auto& settings = runtime().settings();
    if (settings.GetInt("has_reviewed", 0) != 0) co_return;
    const int launched = settings.GetInt("launched_times", 0);
    const int played = settings.GetInt("played_times", 0);
    // Launches and matches count together: 2 launches and 1 match make 3 and stop here, 2 and 2
    // make 4 and go on.
    if (launched + played <= 3) co_return;
    // Set before the request starts, so a later call stops at the check above even while this
    // request is still waiting. A request that fails has used up the one prompt too.
    settings.SetInt("has_reviewed", 1);
    // Runs as its own coroutine, so the analytics report below does not wait for the dialog.
    StartCoroutine(ReviewAndroidRequestInfo());
    if (auto* analytics = runtime().get<eng::Analytics>()) analytics->report("TryInappReview", reviewReport(launched, played));
}

eng::Routine gameManager::ReviewAndroidRequestInfo() {
    // Each step goes to the log, where a developer looks; the player sees only the store's own dialog.
    auto log = [](const std::string& step) { eng::log::info("Review prompt: {}", step); };
    log("reviewAndroidRequestInfo");
    _reviewManager = runtime().get<eng::ReviewService>();
    if (!_reviewManager) {
        log("NoReviewService");
        co_return;
    }
    const eng::ReviewOperationRef request = _reviewManager->RequestReviewFlow();
    // Named awaiters: g++ 12 mishandles a temporary holding a capturing lambda across a suspension.
    const eng::WaitUntil requestDone{[request] { return request->done; }};
    co_await requestDone;
    // A request can end without an error and still bring no ticket; the launch needs one, so both
    // cases stop here.
    if (failed(*request) || !request->ticket) {
        log(failed(*request) ? request->error : std::string("NoReviewTicket"));
        co_return;
    }
    _playReviewInfo = request->ticket;
    log(_playReviewInfo->id);
    log("reviewAndroidFlow");
    _reviewManager->texts = {localisedText(runtime(), "review.title"), localisedText(runtime(), "review.text"),
                             localisedText(runtime(), "review.rate"), localisedText(runtime(), "review.later")};
    const eng::ReviewOperationRef launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    const eng::WaitUntil launchDone{[launch] { return launch->done; }};
    co_await launchDone;
    // Dropped before the error check, so no ticket is kept whichever way the launch ended.
    _playReviewInfo.reset();
    if (failed(*launch)) log(launch->error);
}

}  // namespace game
