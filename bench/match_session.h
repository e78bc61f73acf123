#pragma once
// A match of the shipped content on the windowless platform, played by a simple player who puts a random
// hand card on the table by a real gesture whenever it is their turn.
#include "engine/core/runtime.h"
#include "engine/headless/headless_platform.h"
#include "game/match/game_manager.h"

#include <cstdint>

namespace bench {

class MatchSession {
public:
    explicit MatchSession(int scene = 1, uint64_t seed = 1);

    game::gameManager& manager();
    // One frame at 60 Hz.
    void frame() { runtime.frame(kDt); }
    // Starts the match over and runs it until the hands are dealt and the first event card is live.
    void restart();
    // The loop waits for the player: their table point is free and the cards may be played.
    bool playersTurn();
    // The player plays a hand card (a person card now and then) by a real drag; false when none can go.
    bool playCard();
    // Both sides have a card on the table: the round is on.
    bool roundOn();
    bool over() { return manager().state().flagEndgame; }

    static constexpr float kDt = 1.0f / 60.0f;

    eng::Runtime runtime;
    eng::HeadlessPlatform platform;

private:
    int scene_;
};

}  // namespace bench
