#pragma once
// A player that taps at random: mostly what a person would do (play a card, close the panel in front of
// it), often what nobody should (tap anywhere, two fingers, touches the system cancels, letting go of a
// card half way, dragging person cards around, pressing whatever is on the screen).
#include "engine/headless/headless_platform.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <random>
#include <string>

namespace soak {

class RandomPlayer {
public:
    RandomPlayer(eng::HeadlessPlatform& platform, uint64_t seed);

    // Feeds the next touches of the gesture under way, or picks a new move; call once before each frame.
    void beforeFrame();
    // Walks out of the match through its exit panel (or lets go of everything when there is none).
    void walkOut();
    // True while a gesture is under way.
    bool busy() const { return !steps_.empty() || wait_ > 0; }
    // The last move picked and how many were picked, for failure reports and traces.
    const std::string& lastMove() const { return lastMove_; }
    int moves() const { return moves_; }

private:
    struct Step {
        enum class Kind { Down, Move, Up, Cancel, Press };
        Step(Kind k, glm::vec2 a, int frames, std::string p = {}) : kind(k), at(a), framesAfter(frames), path(std::move(p)) {}
        Kind kind;
        glm::vec2 at;
        int framesAfter;   // frames to let pass after the step
        std::string path;  // Press: the shown object to tap, looked up when the step runs
    };

    void pickMove();
    void pickMatchMove();
    void pickMenuMove();
    bool playHandCard(bool stat);
    bool pressButton(bool panelsOnly);
    bool cutShortPlay();
    bool wanderWithPerson();
    bool touchSomething();
    void tapAnywhere();
    void putSecondFinger();
    void end(glm::vec2 at);  // lifts the finger, or now and then the system cancels the touch

    glm::vec2 anywhere();
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    eng::HeadlessPlatform& platform_;
    std::mt19937_64 rng_;
    std::deque<Step> steps_;
    int wait_ = 0;
    int secondFingerFrames_ = 0;  // frames until the resting second finger lifts
    std::string lastMove_;
    std::string whyNot_;  // why the last hand-card move found no card to play
    int moves_ = 0;
};

}  // namespace soak
