#pragma once
// What the guided match allows at this moment of a match. The match loop, the deal, the cards and the round
// ask these questions; the tutorial's step numbers stay here and in the tutorial controller.
//
// The tutorial's counter counts the guided match's steps in a guided match and the bot's plays in any other
// match (from 0), which is why some answers hold for every match.

#include <optional>

namespace game {

// The tutorial's progress as plain values: a copy of the controller's counter and flags.
struct TutorialProgress {
    int step = 0;                 // the controller's counter
    bool guided = false;          // the guided part of the first match is running
    bool firstMatch = false;      // the first match (guided or not), with its scripted deals
    bool eventExplained = false;  // the event card's panel has been read and closed
};

class TutorialGate {
public:
    // No tutorial in the scene: nothing is held, nothing is scripted.
    TutorialGate() = default;
    explicit TutorialGate(const TutorialProgress& progress) : progress_(progress), present_(true) {}

    // May the table move on this frame (a round start, a refill, the bot's turn)? The guided match holds it
    // while it explains the event card.
    bool mayTableMove() const;
    // May a round start with both cards on the table? `firstRoundPlayed`: the guided match's first round has
    // been played (it starts only once).
    bool mayRoundStart(bool firstRoundPlayed) const;
    // May the bot take its turn now (it holds the turn flag and the loop is free)?
    bool mayBotAct() const;
    // Is the bot given the turn now, whether or not the player played? The first match hands it over at two
    // moments of its script.
    bool botTakesTurn() const;
    // May a person card the player took back stay playable? The guided match keeps it off until its step.
    bool mayPlayPerson() const;
    // Is a new event card decided on when the bot's hand is refilled? The guided match leaves the table's
    // event alone while the player answers the bot's play.
    bool decidesEvents() const;
    // May that new event card come? `markAtLastEvent` is eventMark() as it was at the last decision: the first
    // match keeps its event card until the bot has played again.
    bool mayEventCome(int markAtLastEvent) const;
    // A mark of the tutorial's progress for mayEventCome: equal marks, no step taken in between.
    int eventMark() const { return present_ ? progress_.step : 0; }
    // Is the next event card the match's opening one (no bot play yet in a match without the guided part)?
    bool eventOpensMatch() const { return present_ && progress_.step == 0; }
    // Does the round just resolved move the bars? One round of the first match's script leaves them.
    bool roundMovesBars() const;
    // Are the hands refilled the guided way (one card at a time, an event card with each bot card)?
    bool dealsGuidedHands() const;
    // Are the person cards dealt at the guided match's fixed counts rather than drawn ones?
    bool scriptsPersonDeals() const;
    // Is the stat card dealt as the `cardInScene`-th card of the player taken from the first match's script?
    bool scriptsCardId(int cardInScene) const;
    // Do the stat cards dealt from the `cardInScene`-th on go to level 2? The first match's do, once its
    // scripted cards are dealt.
    bool raisesLevelAfterScript(int cardInScene) const;
    // Are the stat cards held at level 1? The guided match keeps them there.
    bool holdsFirstLevel() const;
    // Does a card dealt now show the table's event on its values? The guided match explains the event first.
    bool previewsEvent() const;
    // The hand slot the bot plays when its move is scripted (the guided match's first rounds), else none.
    std::optional<int> scriptedBotSlot(int cardInScene) const;
    // Does a round the bot has not played keep its event card? The guided match's lone-card round does: its
    // next panel waits for the pointer to leave the card.
    bool keepsEventOfLoneRound() const;

private:
    TutorialProgress progress_;
    bool present_ = false;
};

}  // namespace game
