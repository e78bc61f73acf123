/*
 * Plays a match by reading the game's JSON state, choosing at most one move from it and letting
 * half a second of game time pass, until the match ends or time runs out. The state is read anew
 * after every step, so no choice rests on an old hand.
 */
#include "plain_player.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace scenario {

using nlohmann::json;

bool shows(const json& state, const std::string& panel) {
    const json& shown = state["shown"];
    return std::find(shown.begin(), shown.end(), panel) != shown.end();
}

const std::vector<std::string> kSeasoned = {"set-pref policy 1", "set-pref Intro 1", "set-pref Education 1",
                                            "set-pref Turorial_7 1"};

int firstSlotHolding(const json& state, const char* kind) {
    const json& hand = state["cardsPlayer"];
    // A slot may hold something other than an object, so that is checked before its kind is read.
    for (size_t i = 0; i < hand.size(); ++i)
        if (hand[i].is_object() && hand[i]["kind"] == kind) return int(i);
    return -1;
}

json playToTheEnd(GameProcess& game, double maxSeconds) {
    json s = game.state();
    const double start = s.value("time", 0.0);
    // The limit counts game time from the first state read here. A test failure also ends the
    // loop.
    while (!s.value("flagEndgame", false) && s.value("time", 0.0) - start < maxSeconds && !::testing::Test::HasFailure()) {
        if (shows(s, "tutorialPanel9")) {
            game.send("press tutorialPanel9/button");
        } else if (s.value("flagPlaying", false) && s["cardMy"].is_null()) {
            if (int slot = firstSlotHolding(s, "stat"); slot >= 0) game.send("play-card " + std::to_string(slot));
            else if (int person = firstSlotHolding(s, "person"); person >= 0)
                game.send("drag-person " + std::to_string(person));
        }
        game.send("seconds 0.5");
        s = game.state();
    }
    EXPECT_TRUE(s.value("flagEndgame", false)) << "the match did not end in " << maxSeconds << " s: " << s.dump();
    return s;
}

}  // namespace scenario
