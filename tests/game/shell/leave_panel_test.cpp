// "Leave the match?": leaving looks like what it is, and staying is the default, which back also chooses.
#include "../match_fixture.h"

#include "engine/services/app_lifecycle.h"
#include "engine/ui/image.h"

namespace game {
namespace {

TEST(LeavePanel, LeaveLooksDestructiveStayIsMarkedAsTheDefaultAndBackStays) {
    DealtMatch f;
    auto* scene = f.runtime.activeScene();
    f.tap(scene->Find("exitButton"));
    auto panel = scene->Find("panelExit");
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    auto leave = panel->findChild("yes"), stay = panel->findChild("no");
    ASSERT_TRUE(leave && stay);
    const auto* leaveFace = leave->GetComponent<eng::Image>();
    const auto* stayFace = stay->GetComponent<eng::Image>();
    ASSERT_TRUE(leaveFace && stayFace);
    // The faces are compared by sprite, so the test holds whatever pictures are chosen, as long as
    // the two differ.
    EXPECT_NE(leaveFace->sprite, stayFace->sprite) << "the two answers look the same";
    auto ring = stay->findChild("focusRing");
    ASSERT_TRUE(ring) << "staying carries the default's ring";
    EXPECT_TRUE(ring->activeInHierarchy());
    // Looking for the ring on both buttons matters: a ring on each would mark no default.
    EXPECT_FALSE(leave->findChild("focusRing"));

    f.platform.app->pressBack();
    // A few frames pass so that the back press is handled before the checks. The scene index must
    // still be 1 and the clock running, so closing the panel also has to lift the pause.
    f.frames(3);
    EXPECT_FALSE(panel->activeInHierarchy()) << "back answers the question with the default";
    EXPECT_EQ(f.runtime.activeSceneIndex(), 1) << "back left the match";
    EXPECT_FALSE(scene->clock().paused());
}

}  // namespace
}  // namespace game
