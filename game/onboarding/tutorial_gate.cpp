#include "game/onboarding/tutorial_gate.h"

// The steps named here are the guided match's (start_tutorial.cpp and guided_steps.cpp walk them): 7 the first
// round, 9 and 10 the event card's explanation, 11 to 14 the person card, 15 its end, 16 the first step after
// the guided part (the first match goes on with its scripted deals).

namespace game {

bool TutorialGate::mayTableMove() const {
    const int s = progress_.step;
    return !(progress_.guided && (s == 9 || (s == 10 && !progress_.eventExplained)));
}

bool TutorialGate::mayRoundStart(bool firstRoundPlayed) const {
    if (!progress_.guided) return true;
    const int s = progress_.step;
    return (s == 7 && !firstRoundPlayed) || (s >= 9 && s <= 14) || (s == 16 && !progress_.firstMatch) || s >= 17;
}

bool TutorialGate::mayBotAct() const { return !(progress_.guided && progress_.step > 10); }

bool TutorialGate::botTakesTurn() const {
    return progress_.firstMatch && (progress_.step == 16 || progress_.step == 10);
}

bool TutorialGate::mayPlayPerson() const { return !(progress_.guided && progress_.step <= 12); }

bool TutorialGate::decidesEvents() const { return !(progress_.guided && progress_.step == 11); }

bool TutorialGate::mayEventCome(int markAtLastEvent) const {
    return !(progress_.firstMatch && eventMark() == markAtLastEvent);
}

bool TutorialGate::roundMovesBars() const { return !(progress_.firstMatch && progress_.step == 16); }

bool TutorialGate::dealsGuidedHands() const { return progress_.guided && progress_.step == 10; }

// The first match scripts the first 16 cards the player is dealt (content: its card sorting).
constexpr int kScriptedCards = 16;
// The guided match's bot plays the card of this slot while the first 7 cards are dealt.
constexpr int kScriptedBotCards = 7;
constexpr int kScriptedBotSlot = 3;

bool TutorialGate::scriptsPersonDeals() const { return progress_.guided; }

bool TutorialGate::scriptsCardId(int cardInScene) const {
    return progress_.firstMatch && cardInScene <= kScriptedCards;
}

bool TutorialGate::raisesLevelAfterScript(int cardInScene) const {
    return progress_.firstMatch && cardInScene > kScriptedCards;
}

bool TutorialGate::holdsFirstLevel() const { return progress_.guided; }

bool TutorialGate::previewsEvent() const { return !progress_.guided; }

std::optional<int> TutorialGate::scriptedBotSlot(int cardInScene) const {
    if (progress_.guided && cardInScene <= kScriptedBotCards) return kScriptedBotSlot;
    return std::nullopt;
}

bool TutorialGate::keepsEventOfLoneRound() const { return progress_.guided; }

}  // namespace game
