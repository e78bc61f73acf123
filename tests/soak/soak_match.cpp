#include "soak_match.h"

#include "match_checks.h"
#include "random_player.h"

#include "app/game_automation.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/headless/headless_platform.h"
#include "game/scenes/scenes.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace soak {

namespace {

constexpr int kMenuScene = 0;
constexpr double kLongestRun = 3 * 3600;  // game seconds; the progress check fails long before

double uniform(std::mt19937_64& r, double low, double high) { return std::uniform_real_distribution<double>(low, high)(r); }
int below(std::mt19937_64& r, int n) { return std::uniform_int_distribution<int>(0, n - 1)(r); }

}  // namespace

SoakPlan planFor(uint64_t seed, bool guidedOnly) {
    std::mt19937_64 r(seed);
    SoakPlan p;
    p.seed = seed;
    p.tutorial = below(r, 4) == 0 || guidedOnly;
    p.scene = p.tutorial ? 1 : 1 + below(r, 2);
    p.walkOuts = below(r, 5) == 0 ? 1 + below(r, 2) : 0;
    p.dt = below(r, 2) == 0 ? 1.0f / 60 : 1.0f / 30;
    p.stored = {{"policy", 1}, {"Intro", 1}, {"launched_times", 1 + below(r, 20)}, {"music_state", below(r, 2)},
                {"Locale", below(r, 2)}};
    if (p.tutorial) {
        p.stored["Education"] = 0;
        return p;
    }
    // Any progress; the Warden's side opens at the last stage, after 12 matches and 6 wins.
    int wins = below(r, 15), losses = below(r, 15);
    if (p.scene == 2) wins = std::max(wins, 6);
    p.stored["Education"] = 1;
    p.stored["total_wins"] = wins;
    p.stored["total_loses"] = losses;
    p.stored["played_times"] = std::max(wins + losses, p.scene == 2 ? 12 : 0);
    if (below(r, 2)) p.stored["Turorial_7"] = 1;
    if (below(r, 2)) p.stored["has_reviewed"] = 1;
    return p;
}

SoakResult soakMatch(uint64_t seed, const std::shared_ptr<const game::GameContent>& content,
                     const std::filesystem::path& contentDir, std::ostream* trace, bool guidedOnly) {
    SoakResult result;
    result.plan = planFor(seed, guidedOnly);
    const SoakPlan& plan = result.plan;
    eng::log::clearCapture();
    {
        auto settings = std::make_unique<eng::MemorySettings>();
        for (const auto& [key, value] : plan.stored) settings->SetInt(key, value);
        eng::Runtime rt(std::move(settings), seed);
        eng::HeadlessPlatform platform(rt);
        platform.loadContent(contentDir);
        game::registerScenes(rt, content);
        RandomPlayer player(platform, seed * 0x9E3779B97F4A7C15ull + 1);
        MatchChecks checks;
        std::mt19937_64 r(seed + 1);
        int walkOutsLeft = plan.walkOuts;
        double nextWalkOut = uniform(r, 3, 100), walkedOutAt = -1, endedAt = -1, menuSince = -1;
        const double afterEnd = uniform(r, 1, 6), menuStay = uniform(r, 0.5, 4);
        rt.loadScene(plan.scene);

        auto fail = [&](const std::string& why) {
            char at[96];
            std::snprintf(at, sizeof at, "at %.2f s in scene %d (last move: %s): ", rt.clock().time,
                          rt.activeSceneIndex(), player.lastMove().c_str());
            result.failure = at + why + "\n  state: " + app::ThreeBarsAutomation().state(rt, "").dump();
        };
        int tracedMoves = 0;
        while (result.failure.empty()) {
            player.beforeFrame();
            if (trace && player.moves() != tracedMoves) {
                tracedMoves = player.moves();
                *trace << rt.clock().time << " " << player.lastMove() << " " << app::ThreeBarsAutomation().state(rt, "").dump()
                       << "\n";
            }
            rt.frame(plan.dt);
            ++result.frames;
            const double now = rt.clock().time;
            if (auto problem = checks.afterFrame(rt)) {
                fail(*problem);
                break;
            }
            if (now > kLongestRun) {
                fail("the run went on for three game hours");
                break;
            }
            if (rt.activeSceneIndex() == kMenuScene) {
                if (checks.ended()) break;  // left the result screen for the menu
                walkedOutAt = -1;
                if (menuSince < 0) menuSince = now;
                if (now - menuSince > menuStay) {
                    rt.loadScene(plan.scene);
                    menuSince = -1;
                    nextWalkOut = now + uniform(r, 3, 100);
                }
                continue;
            }
            if (checks.ended()) {
                if (endedAt < 0) endedAt = now;
                if (now - endedAt > afterEnd) break;
                continue;
            }
            if (walkOutsLeft > 0 && now > nextWalkOut && walkedOutAt < 0 && !player.busy()) {
                player.walkOut();
                walkedOutAt = now;
                --walkOutsLeft;
            }
            // The exit panel may be out of reach (a tutorial overlay on top): the system sends the player home.
            if (walkedOutAt >= 0 && now - walkedOutAt > 5) rt.loadScene(kMenuScene);
        }
        result.ended = checks.ended();
        result.rounds = checks.rounds();
        result.gameSeconds = rt.clock().time;
    }
    // Unloading the last scene must be as clean as playing it.
    if (auto problem = loggedError(); problem && result.failure.empty()) result.failure = "while unloading: " + *problem;
    eng::log::clearCapture();
    return result;
}

std::string describe(const SoakResult& r) {
    char line[256];
    std::snprintf(line, sizeof line, "seed %llu (scene %d%s, %d walk-outs, %d fps): %s after %d rounds, %.1f game s",
                  static_cast<unsigned long long>(r.plan.seed), r.plan.scene, r.plan.tutorial ? ", tutorial" : "",
                  r.plan.walkOuts, int(1.0f / r.plan.dt + 0.5f), r.ended ? "ended" : "did not end", r.rounds,
                  r.gameSeconds);
    return r.failure.empty() ? line : std::string(line) + ": FAILED " + r.failure;
}

}  // namespace soak
