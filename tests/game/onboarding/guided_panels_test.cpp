// Help, leave and the settings opened during the guided first match: each draws above the guide's dark
// layer and its boxes over a dark sheet that hides the guide's box around its edges, takes the finger
// there, and holds the match (the guide included) until it closes.
#include "../match_fixture.h"
#include "game/onboarding/tutorial_focus.h"
#include "game/onboarding/mask_setter.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace game {
namespace {

// The sorting order of the canvas at the top of the object's tree.
int canvasOrder(const eng::GameObject& o) {
    const eng::GameObject* top = &o;
    while (auto parent = top->transform().parent()) top = parent.get();
    auto* c = top->GetComponent<eng::Canvas>();
    EXPECT_TRUE(c) << o.name << " lies on no canvas";
    return c ? c->sortingOrder : -1;
}

struct Opened {
    const char* button;  // opens the panel
    const char* panel;   // the panel's root object
    const char* close;   // a tap here closes it
};

TEST(GuidedMatchPanels, DrawAboveTheGuideTakeTheFingerAndHoldTheMatch) {
    for (const Opened& o : {Opened{"helpButton", "panelHelp", "panelHelp"}, Opened{"exitButton", "panelExit", "no"},
                            Opened{"settingsButton", "settingsPanel", "settingsPanelClose"}}) {
        SCOPED_TRACE(o.panel);
        MatchFixture f({}, 5);
        f.load(1);
        StartTutorial& t = f.tutorial();
        auto* scene = f.runtime.activeScene();
        f.until([&] { return t.panelShown(1); }, 30.0);
        f.tap(t.TutorialPanels[1]->findChild("button"));
        f.until([&] { return t.panelShown(2); }, 30.0);
        const auto& mask = *t.TutorialPanels[2]->GetComponent<TutorialFocus>()->mask;
        ASSERT_TRUE(mask.gameObject().activeInHierarchy()) << "the guide's dark layer is up";
        const int guideOrder = canvasOrder(mask.gameObject());

        f.tap(scene->Find(o.button));
        auto panel = scene->Find(o.panel);
        ASSERT_TRUE(panel && panel->activeInHierarchy()) << o.button << " did not open it";
        EXPECT_GT(canvasOrder(*panel), guideOrder) << "the panel is drawn under the guide's dark layer";
        // The sheet: above the guide, under the panel, over the whole screen, and dark enough to hide the
        // guide's white letters (what shows of them is a few hundredths of their brightness at most).
        auto sheet = scene->Find("panelBackdrop");
        ASSERT_TRUE(sheet && sheet->activeInHierarchy()) << "no backdrop under " << o.panel;
        EXPECT_GT(canvasOrder(*sheet), guideOrder);
        const auto order = scene->objectsInOrder();
        EXPECT_LT(std::find(order.begin(), order.end(), sheet.get()), std::find(order.begin(), order.end(), panel.get()))
            << "the backdrop is drawn over the panel";
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& corner : sheet->GetComponent<eng::RectTransform>()->worldCorners()) {
            lo = glm::min(lo, f.platform.screenOf(corner));
            hi = glm::max(hi, f.platform.screenOf(corner));
        }
        EXPECT_TRUE(lo.x <= 0 && lo.y <= 0 && hi.x >= f.platform.screen.size.x && hi.y >= f.platform.screen.size.y)
            << "the backdrop leaves part of the screen uncovered";
        EXPECT_GE(sheet->GetComponent<eng::Image>()->color.a, 0.95f);
        EXPECT_TRUE(scene->clock().paused());
        const int step = t.StepEducation;
        const double matchTime = scene->clock().time();
        f.frames(240);
        EXPECT_EQ(t.StepEducation, step);
        EXPECT_EQ(scene->clock().time(), matchTime) << "the guide's routines went on under the panel";
        EXPECT_TRUE(t.panelShown(2));

        f.tap(scene->Find(o.close));
        EXPECT_FALSE(panel->activeInHierarchy()) << "its close control did not take the finger";
        EXPECT_FALSE(sheet->activeInHierarchy()) << "the backdrop stays after its panel closed";
        f.frames(2);
        EXPECT_FALSE(scene->clock().paused());
        EXPECT_TRUE(t.panelShown(2)) << "the guide is where it was";
    }
}

}  // namespace
}  // namespace game
