#pragma once
// The plain state of a running match: the bars, the deal and round counters, the hand ages, the turn
// flags, the bot's working values and the event deck. No scene objects: it can be copied, compared and
// stored as it is. The match manager owns it; everything else reads it through gameManager::state(), and
// changes go through the manager's named operations.
#include "game/match/catalogue_records.h"

#include <array>
#include <vector>

namespace game {

struct MatchState {
    // --- Shared bars (the bars only display these) ---
    float hpV = 20;
    float publicityV = 0;
    float respectV = 0;

    // --- Deal and round counters ---
    int cardInScene = 0;
    int cardNum = 6;
    int botPersonSpawnValue = 6;
    int cardPersonValue = 0;
    int cardPersonBotValue = 0;
    int thisLevel = 1;
    int totalEventsFromStarting = -1;
    int oldstepEducation = 0;              // the tutorial gate's eventMark() at the last event decision
    std::array<int, 6> cardsPlayerTime{};  // hand ages in rounds
    std::array<int, 6> cardsBotTime{};

    // --- Turn and phase flags ---
    bool flagPlaying = true;  // the match loop may go on; routines that must not be disturbed clear it
    bool flag = false;        // the bot's move is due
    bool flagEndgame = false;
    bool step7flag = false;   // the guided match's first round has been played
    bool flagevent5 = false;  // the next refill brings no event card
    bool eventBeingDealt = false;  // an event card is on its way: it gives play back, not the round's end

    // --- Bot working state ---
    int botPersonPlayPriorityValue = 6;  // the bot's inclination to play a person card, 0..6
    bool isBotPlayedPerson = false;
    std::array<int, 3> valueOfPersonInBotHand{-1, -1, -1};  // hand slot of each person id the bot holds

    // --- The shared event deck: the event table with the drawn entries' pictures cleared ---
    std::vector<eventInfo> EventCardsList;
    bool eventDeckStarted = false;

    // --- Stored-progress copies ---
    int totalWins = 0;
    int totalLoses = 0;
    int roundsPlayed = 0;  // rounds started in this match (for the statistics' longest match)
};

}  // namespace game
