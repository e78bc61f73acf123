#include "match_checks.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/match/game_manager.h"
#include "game/onboarding/start_tutorial.h"
#include "tests/support/manager_access.h"

#include <cmath>

namespace soak {

namespace {

// The guided match logs its bot turn at error level on purpose ("Bot playing: 11"); it is no fault.
bool intendedErrorLine(const std::string& text) {
    const std::string prefix = "Bot playing: ";
    if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size()) return false;
    return text.find_first_not_of("-0123456789", prefix.size()) == std::string::npos;
}

std::optional<std::string> barProblem(const char* name, float value, float low, float high) {
    if (std::isfinite(value) && value >= low && value <= high && std::floor(value) == value) return std::nullopt;
    return std::string("the ") + name + " bar holds " + std::to_string(value) + ", not a whole number in " +
           std::to_string(int(low)) + ".." + std::to_string(int(high));
}

// The first empty hand slot of either side, as "the player's slot 3", or none.
std::optional<std::string> emptySlot(const game::gameManager& m) {
    for (const auto* hand : {&m.cardsPlayer, &m.cardsBot})
        for (size_t i = 0; i < hand->size(); ++i)
            if (!(*hand)[i]) return std::string(hand == &m.cardsPlayer ? "the player's" : "the bot's") + " slot " + std::to_string(i);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> loggedError() {
    for (const auto& line : eng::log::captured())
        if (line.level == eng::log::Level::Error && !intendedErrorLine(line.text)) return "an error was logged: " + line.text;
    return std::nullopt;
}

std::optional<std::string> MatchChecks::afterFrame(eng::Runtime& rt) {
    if (auto problem = loggedError()) return problem;
    eng::log::clearCapture();

    game::gameManager* m = manager_.get();  // gone with its scene
    const bool restarted = !m;
    if (!m) {
        eng::Scene* scene = rt.activeScene();
        m = scene ? scene->FindObjectOfType<game::gameManager>() : nullptr;
        if (!m) return std::nullopt;
        manager_ = eng::Ref<game::gameManager>(m);
    }
    // The match's own time: it stands still while a panel such as help holds the match.
    const eng::SceneClock& matchClock = m->scene().clock();
    const double now = matchClock.time();
    if (restarted) {
        lastProgress_ = now;
        bothPlayed_ = false;
        framesWithAnEmptySlot_ = 0;
    }

    if (auto p = barProblem("hp", testState(*m).hpV, 0, 20)) return p;
    if (auto p = barProblem("publicity", testState(*m).publicityV, 0, 20)) return p;
    if (auto p = barProblem("respect", testState(*m).respectV, -5, 5)) return p;
    for (const auto* hand : {&m->cardsPlayer, &m->cardsBot})
        if (hand->size() > 6) return "a hand holds " + std::to_string(hand->size()) + " entries, not six";

    if (testState(*m).flagEndgame) {
        ended_ = true;
        return std::nullopt;
    }

    const bool player = game::gameManager::hasChild(m->targetPointPlayer);
    const bool bot = game::gameManager::hasChild(m->targetPointBot);
    if (player && bot) {
        bothPlayed_ = true;
    } else if (bothPlayed_ && !player && !bot) {
        bothPlayed_ = false;
        ++rounds_;
        lastProgress_ = now;
    }
    // The guided match waits at each of its panels for the gesture the panel asks for, and its first round
    // is the player's card alone; each step it takes is progress, as a round is in any other match.
    if (const game::StartTutorial* t = m->Tutorial.get(); t && t->IsEducation) {
        if (restarted || t->step() != lastTutorialStep_) lastProgress_ = now;
        lastTutorialStep_ = t->step();
    }
    if (now - lastProgress_ > kProgressSeconds)
        return "no round resolved and the match did not end in " + std::to_string(int(kProgressSeconds)) + " game seconds";

    // While the loop is free the refill keeps both hands at six, unless the tutorial holds the table.
    const bool tutorialHold = !m->tutorialGate().mayTableMove();
    const bool dealt = m->cardsPlayer.size() == 6 && m->cardsBot.size() == 6;
    const auto empty = dealt ? emptySlot(*m) : std::nullopt;
    const bool free = testState(*m).flagPlaying && !matchClock.paused();
    framesWithAnEmptySlot_ = free && dealt && !tutorialHold && empty ? framesWithAnEmptySlot_ + 1 : 0;
    if (framesWithAnEmptySlot_ > 2) return *empty + " stayed empty while the match loop was free";
    return std::nullopt;
}

}  // namespace soak
