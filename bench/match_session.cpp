/*
 * Runs a match by stepping the runtime at a fixed time step, with the constructor bringing it to
 * the first live hand. The constructor registers the scenes and loads the content before
 * restart(), which loads the match scene and steps frames until the cards are dealt. From then on
 * a caller mixes frame() with playersTurn() and playCard(). Both look the manager up afresh
 * through manager(), so no pointer to it outlives a scene load.
 */
#include "bench/match_session.h"

#include "app/autoplay.h"
#include "app/driver.h"
#include "app/game_automation.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "game/resolution/event_card.h"
#include "game/scenes/scenes.h"

#include <stdexcept>
#include <vector>

namespace bench {
namespace {

std::unique_ptr<eng::Settings> seenFirstRun() {
    auto s = std::make_unique<eng::MemorySettings>();
    // Set before the runtime takes the settings over, so the first scene load already finds these
    // keys at 1.
    for (const char* key : {"policy", "Intro", "Education", "Turorial_7", "has_reviewed"}) s->SetInt(key, 1);
    return s;
}

}  // namespace

MatchSession::MatchSession(int scene, uint64_t seed) : runtime(seenFirstRun(), seed), platform(runtime), scene_(scene) {
    eng::log::setStderrLevel(eng::log::Level::Warning);
    if (auto problem = game::loadAndRegisterScenes(runtime, THREEBARS_CONTENT_DIR))
        throw std::runtime_error("the shipped content does not load: " + *problem);
    platform.loadContent(THREEBARS_CONTENT_DIR);
    restart();
}

game::gameManager& MatchSession::manager() {
    auto tagged = runtime.activeScene()->FindWithTag("manager");
    auto* m = tagged ? tagged->GetComponent<game::gameManager>() : nullptr;
    if (!m) throw std::runtime_error("the match scene has no manager");
    return *m;
}

void MatchSession::restart() {
    runtime.loadScene(scene_);
    frame();
    bool dealt = platform.runUntil([this] { return manager().eventCard && manager().state().flagPlaying; }, 30.0, kDt);
    if (!dealt) throw std::runtime_error("the match did not deal its hands in 30 game seconds");
    // 60 steps of 1/60 s let one more game second pass.
    platform.frames(60, kDt);  // the cards' flights end
}

bool MatchSession::playersTurn() {
    game::gameManager& m = manager();
    return m.state().flagPlaying && !m.state().flagEndgame && !game::gameManager::hasChild(m.targetPointPlayer);
}

bool MatchSession::roundOn() {
    game::gameManager& m = manager();
    return game::gameManager::hasChild(m.targetPointPlayer) && game::gameManager::hasChild(m.targetPointBot);
}

bool MatchSession::playCard() {
    game::gameManager& m = manager();
    std::vector<int> slots = app::slotsHolding(m, true);
    std::vector<int> persons = app::slotsHolding(m, false);
    // With both kinds in hand a person card goes when the draw gives 0. With only one kind the
    // draw is skipped, so the hand also decides how many random numbers are used.
    bool person = !persons.empty() && (slots.empty() || runtime.random().range(0, 8) == 0);
    if (person) slots = persons;
    if (slots.empty()) return false;
    int slot = slots[size_t(runtime.random().range(0, int(slots.size())))];
    app::ThreeBarsAutomation automation;
    app::GesturePlan plan = person ? automation.dragPerson(runtime, slot) : automation.playCard(runtime, slot);
    if (!plan.error.empty()) return false;
    // The gesture gets a callback that steps the runtime, so game time can move on inside
    // playCard().
    app::DriverTarget target{runtime, platform.touches, [this](float dt) { runtime.frame(dt); }, nullptr};
    app::performGesture(target, plan.gesture, kDt);
    return true;
}

}  // namespace bench
