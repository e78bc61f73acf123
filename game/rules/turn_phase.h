#pragma once
// Whose move it is, as the turn cue says it: the player's, the bot's, or neither while a round plays out.

namespace game {

enum class TurnPhase { none, player, bot, resolving };

// What the match shows of its turn at this moment.
struct TurnFacts {
    bool matchOver = false;     // the result is shown
    bool guided = false;        // the guided first match says it in its own panels
    bool resolving = false;     // a round has started and its resolution has not given play back
    bool botMoving = false;     // the bot is choosing its card
    bool botDue = false;        // the bot's move is due
    bool playerPlayed = false;  // the player's table point holds a card
    bool botPlayed = false;     // the bot's table point holds a card
};

TurnPhase turnPhase(const TurnFacts& f);
// "player", "bot", "resolving", or "" for none: the automation state's spelling.
const char* turnPhaseName(TurnPhase phase);

}  // namespace game
