#include "app/game_automation.h"

#include "../game/match_fixture.h"

#include <gtest/gtest.h>

namespace {

// A deal flight stops once the card's world position matches its slot's; in the slot's canvas units it may
// still be off by a few hundred-thousandths, and the card must count as resting there.
TEST(CardGestures, ACardThatArrivedInWorldUnitsCanBePlayed) {
    game::DealtMatch f;
    game::gameManager& m = f.manager();
    size_t slot = 0;
    while (slot < 6 && !m.cardsPlayer[slot]->GetComponent<game::card>()) ++slot;
    ASSERT_LT(slot, 6u);
    m.cardsPlayer[slot]->transform().localPosition = glm::vec3(-1.52588e-05f, 0.0f, 0.0f);
    app::ThreeBarsAutomation automation;
    app::GesturePlan plan = automation.playCard(f.runtime, int(slot));
    EXPECT_FALSE(plan.gesture.empty()) << plan.error;
}

}  // namespace
