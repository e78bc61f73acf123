#include "app/autoplay.h"

#include "app/game_automation.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/rules/bot_difficulty.h"
#include "game/resolution/match_result.h"

#include <cmath>
#include <optional>
#include <ostream>

namespace app {
namespace {

constexpr double kMatchTimeLimit = 900;  // game seconds; a match that takes longer is reported unfinished

// The player's move, if one can be made now: a random stat card, now and then a person card instead.
std::optional<Gesture> chooseMove(eng::Runtime& rt, game::gameManager& m, GameAutomation& automation) {
    std::vector<int> stats = slotsHolding(m, true), persons = slotsHolding(m, false);
    const bool person = !persons.empty() && (stats.empty() || rt.random().range(0, 6) == 0);
    const std::vector<int>& slots = person ? persons : stats;
    if (slots.empty()) return std::nullopt;
    const int slot = slots[size_t(rt.random().range(0, int(slots.size())))];
    GesturePlan plan = person ? automation.dragPerson(rt, slot) : automation.playCard(rt, slot);
    if (!plan.error.empty()) return std::nullopt;
    return plan.gesture;
}

}  // namespace

std::vector<int> slotsHolding(game::gameManager& m, bool stat) {
    std::vector<int> slots;
    for (size_t i = 0; i < m.cardsPlayer.size() && i < 6; ++i) {
        auto* o = m.cardsPlayer[i].get();
        if (!o || !o->activeInHierarchy() || o->transform().parent() != m.Mycards[i]) continue;
        if (stat ? o->GetComponent<game::card>() != nullptr : o->GetComponent<game::personCard>() != nullptr)
            slots.push_back(int(i));
    }
    return slots;
}

PlayedMatch playMatch(DriverTarget& target, GameAutomation& automation, float dt, double maxSeconds) {
    eng::Runtime& rt = target.runtime;
    const double start = rt.clock().time;
    PlayedMatch played;
    bool ours = false;  // our table point held a card since the last round
    // The player lives by the match's clock, as its cards and the bot do: at a faster animation speed
    // it glances at the table (and moves its finger) as much faster, so it plays the same match.
    const eng::SceneClock& matchClock = rt.activeScene()->clock();
    double nextTry = matchClock.time();
    while (rt.clock().time - start < maxSeconds) {
        auto* m = rt.activeScene()->FindObjectOfType<game::gameManager>();
        if (!m) break;
        if (m->state().flagEndgame) {
            played.ended = true;
            break;
        }
        const bool onTable = game::gameManager::hasChild(m->targetPointPlayer);
        if (ours && !onTable) ++played.rounds;
        ours = onTable;
        if (!onTable && m->state().flagPlaying && matchClock.time() >= nextTry) {
            // A player glances at the table a few times a second, not every frame.
            nextTry = matchClock.time() + 0.25;
            if (auto move = chooseMove(rt, *m, automation)) {
                performGesture(target, *move, dt);
                continue;
            }
        }
        target.frame(dt);
    }
    return played;
}

int runAutoplay(DriverTarget target, int matches, float dt, std::ostream& out) {
    eng::Runtime& rt = target.runtime;
    // Autoplay plays ordinary matches: the first-run screens and the guided match count as seen.
    for (const char* key : {"policy", "Intro", "Education", "Turorial_7", "has_reviewed"}) rt.settings().SetInt(key, 1);

    ThreeBarsAutomation automation;
    int wins = 0, losses = 0, unfinished = 0;
    long totalRounds = 0;
    double totalSeconds = 0;
    for (int match = 0; match < matches; ++match) {
        const int scene = 1 + match % 2;
        rt.loadScene(scene);
        target.frame(dt);
        auto* manager = rt.activeScene()->FindObjectOfType<game::gameManager>();
        const int level = manager ? manager->botDifficulty.level(rt.settings().GetInt("total_wins"),
                                                                 rt.settings().GetInt("total_loses"))
                                  : 0;
        const double start = rt.clock().time;
        const int rounds = playMatch(target, automation, dt, kMatchTimeLimit).rounds;
        const double seconds = std::round((rt.clock().time - start) * 1e3) / 1e3;
        auto* m = rt.activeScene()->FindObjectOfType<game::gameManager>();
        auto result = m ? game::matchResult(m->state().hpV, m->state().publicityV, scene) : std::nullopt;
        std::string winner = !m || !m->state().flagEndgame || !result ? "none" : result->win ? "player" : "bot";
        if (winner == "player") ++wins;
        else if (winner == "bot") ++losses;
        else ++unfinished;
        totalRounds += rounds;
        totalSeconds += seconds;
        out << nlohmann::json{{"match", match + 1}, {"scene", scene}, {"winner", winner}, {"rounds", rounds},
                              {"seconds", seconds}, {"botLevel", level}}
                   .dump()
            << std::endl;
    }
    out << nlohmann::json{{"matches", matches},
                          {"playerWins", wins},
                          {"botWins", losses},
                          {"unfinished", unfinished},
                          {"averageRounds", matches ? double(totalRounds) / matches : 0.0},
                          {"averageSeconds", matches ? std::round(totalSeconds / matches * 1e3) / 1e3 : 0.0}}
               .dump()
        << std::endl;
    return unfinished == 0 ? 0 : 1;
}

}  // namespace app
