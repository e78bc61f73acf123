/*
 * Holds the replay wish in a runtime service and joins it with the stored "Education" value to
 * tell whether the guided match is due.
 */
#include "game/onboarding/guided_replay.h"

#include <memory>

namespace game {

bool replayingGuidedMatch(const eng::Runtime& runtime) {
    const auto* replay = runtime.get<GuidedReplay>();
    return replay && replay->active;
}

bool guidedMatchDue(eng::Runtime& runtime) {
    return replayingGuidedMatch(runtime) || runtime.settings().GetInt("Education", 0) == 0;
}

void startGuidedReplay(eng::Runtime& runtime) {
    if (!runtime.get<GuidedReplay>()) runtime.provide(std::make_shared<GuidedReplay>());
    // Set before the scene loads, because StartTutorial::Awake asks guidedMatchDue there.
    runtime.get<GuidedReplay>()->active = true;
    runtime.loadScene(1);
}

void endGuidedReplay(eng::Runtime& runtime) {
    if (auto* replay = runtime.get<GuidedReplay>()) replay->active = false;
}

}  // namespace game
