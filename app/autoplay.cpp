#include "app/autoplay.h"

#include "app/game_automation.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/resolution/bot_difficulty.h"
#include "game/resolution/match_result.h"

#include <ostream>

namespace app {
namespace {

constexpr double kMatchTimeLimit = 900;  // game seconds; a match that takes longer is reported unfinished

// Hand slots holding a live card of the wanted kind.
std::vector<int> playableSlots(game::gameManager& m, bool stat) {
    std::vector<int> slots;
    for (size_t i = 0; i < m.cardsPlayer.size() && i < 6; ++i) {
        auto* o = m.cardsPlayer[i].get();
        if (!o || !o->activeInHierarchy()) continue;
        if (stat) {
            auto* c = o->GetComponent<game::card>();
            if (c && c->enabled() && !c->flagIsBeingDealed && !c->flagGoingToStart) slots.push_back(int(i));
        } else if (o->GetComponent<game::personCard>()) {
            slots.push_back(int(i));
        }
    }
    return slots;
}

}  // namespace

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
        const int level = game::botDifficultyLevel(rt.settings().GetInt("total_wins"), rt.settings().GetInt("total_loses"));
        const double start = rt.clock().time;
        int rounds = 0;
        bool played = false;  // our table point held a card since the last round
        double nextTry = start;
        game::gameManager* m = nullptr;
        while (rt.clock().time - start < kMatchTimeLimit) {
            m = rt.activeScene()->FindObjectOfType<game::gameManager>();
            if (!m || m->flagEndgame) break;
            const bool ours = game::gameManager::hasChild(m->targetPointPlayer);
            if (played && !ours) ++rounds;
            played = ours;
            if (!ours && m->flagPlaying && rt.clock().time >= nextTry) {
                nextTry = rt.clock().time + 0.3;
                std::vector<int> slots = playableSlots(*m, true);
                const bool person = slots.empty() || rt.random().range(0, 8) == 0;
                if (person && !playableSlots(*m, false).empty()) slots = playableSlots(*m, false);
                if (!slots.empty()) {
                    int slot = slots[size_t(rt.random().range(0, int(slots.size())))];
                    std::string error;
                    bool isStat = m->cardsPlayer[size_t(slot)]->GetComponent<game::card>() != nullptr;
                    Gesture g = isStat ? automation.playCard(rt, slot, error) : automation.dragPerson(rt, slot, error);
                    if (error.empty()) {
                        performGesture(target, g, dt);
                        continue;
                    }
                }
            }
            target.frame(dt);
        }
        const double seconds = rt.clock().time - start;
        auto result = m ? game::matchResult(m->hpV, m->publicityV, scene) : std::nullopt;
        std::string winner = !m || !m->flagEndgame || !result ? "none" : result->win ? "player" : "bot";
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
                          {"averageSeconds", matches ? totalSeconds / matches : 0.0}}
               .dump()
        << std::endl;
    return unfinished == 0 ? 0 : 1;
}

}  // namespace app
