#pragma once
// A plain player for scripted runs of the game's executable: the settings that skip the first-run screens,
// and the moves that play a match to its end.
#include "game_process.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace scenario {

// The panel `panel` is among the state's shown panels.
bool shows(const nlohmann::json& state, const std::string& panel);

// Stored settings that make a launch go straight to ordinary play: policy, intro, tutorial and hint done.
extern const std::vector<std::string> kSeasoned;

// The first hand slot holding a card of `kind` ("stat", "person"), or -1.
int firstSlotHolding(const nlohmann::json& state, const char* kind);

// Plays like a plain player until the match ends: whenever play is free and the table point is empty, the
// first stat card of the hand (a person card when only those are left); the level-2 hint is closed. Returns
// the last state.
nlohmann::json playToTheEnd(GameProcess& game, double maxSeconds = 900);

}  // namespace scenario
