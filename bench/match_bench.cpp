// The match's hot paths on the windowless platform: the bot's choice, one frame of a match in play, and a
// round from both cards on the table to the next turn.
#include "bench/match_session.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFramesToBotMove = 600;  // the bot moves within a few seconds of the player
constexpr int kLongestRound = 3600;    // frames

// Plays on until both sides have a card on the table, starting the match over when it ends.
void reachRound(bench::MatchSession& s) {
    for (int tries = 0; !s.roundOn(); ++tries) {
        if (s.over() || tries > 4) {
            s.restart();
            tries = 0;
        }
        if (s.playersTurn()) s.playCard();
        for (int i = 0; i < kFramesToBotMove && !s.roundOn() && !s.over(); ++i) s.frame();
    }
}

void BM_botChooseCard(benchmark::State& state) {
    bench::MatchSession s;
    game::gameManager& m = s.manager();
    for (auto _ : state) benchmark::DoNotOptimize(m.botChooseCard());
}
BENCHMARK(BM_botChooseCard);

// One frame of a match that is being played: cards fly, rounds resolve, the bot moves. The player's
// gestures (which run frames of their own) are not timed.
void BM_matchFrame(benchmark::State& state) {
    bench::MatchSession s;
    for (auto _ : state) {
        if (s.over() || s.playersTurn()) {
            state.PauseTiming();
            if (s.over() || !s.playCard()) s.restart();
            state.ResumeTiming();
        }
        s.frame();
    }
    state.counters["objects"] = double(s.runtime.activeScene()->objectCount());
}
BENCHMARK(BM_matchFrame);

// Every frame of one round: the icons fly to the bars, the bars move, the table clears and the next turn
// begins (or the match ends).
void BM_roundResolution(benchmark::State& state) {
    bench::MatchSession s;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reachRound(s);
        state.ResumeTiming();
        for (int i = 0; !s.over() && !s.playersTurn(); ++i) {
            if (i == kLongestRound) {
                state.SkipWithError("a round did not end within a minute of game time");
                return;
            }
            s.frame();
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_roundResolution)->Unit(benchmark::kMillisecond);

}  // namespace
