// A small button takes the finger over its least hit size, around its picture, without taking a point
// from a neighbouring control's own picture; between two extensions the nearer control wins.
#include "../headless/headless_fixture.h"

#include "engine/input/pointer_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace eng;

namespace {

// A 60×60 button "a" at the canvas centre that takes the finger over 130×130, on a panel drawn under it.
struct Bench {
    HeadlessFixture f;
    GameObject& panel = f.element("panel", {0, 0}, {800, 800});
    GameObject& a = button("a", {0, 0}, {60, 60});

    GameObject& button(const std::string& name, glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
        auto& o = f.element(name, at, size, parent ? parent : &panel);
        o.AddComponent<Button>().minHitSize = {130, 130};
        return o;
    }
    std::string hitAt(glm::vec2 fromCentre) {
        f.frames(1);
        auto hit = PointerDispatcher::hitTest(f.scene(), HeadlessFixture::px(fromCentre), *f.camera);
        return hit ? hit->name : std::string();
    }
};

struct AreaCase {
    const char* name;
    std::function<void(Bench&)> arrange;
    glm::vec2 point;  // canvas units from the centre
    const char* expected;
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class ButtonHitArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ButtonHitArea, DecidesWhoTakesThePoint) {
    Bench b;
    GetParam().arrange(b);
    EXPECT_EQ(b.hitAt(GetParam().point), GetParam().expected);
}

const auto nothing = [](Bench&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonHitArea,
    ::testing::Values(
        AreaCase{"OwnPicture", nothing, {0, 0}, "a"},
        AreaCase{"ExtensionOverThePanelBelow", nothing, {60, -60}, "a"},
        AreaCase{"PastTheExtension", nothing, {70, 0}, "panel"},
        AreaCase{"NoLeastSize", [](Bench& b) { b.a.GetComponent<Button>()->minHitSize = {}; }, {60, 0}, "panel"},
        AreaCase{"ALeastSizeWithinThePictureChangesNothing",
                 [](Bench& b) { b.a.GetComponent<Button>()->minHitSize = {40, 40}; }, {40, 0}, "panel"},
        AreaCase{"SwitchedOffButton", [](Bench& b) { b.a.GetComponent<Button>()->setEnabled(false); }, {60, 0},
                 "panel"},
        AreaCase{"PictureTakesNoPointer", [](Bench& b) { b.a.GetComponent<Image>()->raycastTarget = false; },
                 {60, 0}, "panel"},
        // Only the long side is short of the least size: the button grows across, not along.
        AreaCase{"GrowsOnlyWhereItIsShort",
                 [](Bench& b) { b.a.GetComponent<RectTransform>()->sizeDelta = {300, 60}; }, {140, 60}, "a"},
        AreaCase{"NotAlongItsLongSide",
                 [](Bench& b) { b.a.GetComponent<RectTransform>()->sizeDelta = {300, 60}; }, {155, 0}, "panel"},
        AreaCase{"ScaledWithItsParent", [](Bench& b) { b.panel.transform().localScale = glm::vec3(2); },
                 {125, 0}, "a"},
        AreaCase{"CoveredByWhatIsDrawnAbove", [](Bench& b) { b.f.element("label", {60, 0}, {40, 40}); }, {60, 0},
                 "label"},
        AreaCase{"AboveAnElementOnAHigherCanvasItLoses",
                 [](Bench& b) {
                     auto& top = b.f.scene().CreateObject("top canvas");
                     top.AddComponent<RectTransform>();
                     top.AddComponent<Canvas>().sortingOrder = 5;
                     auto& o = b.f.scene().CreateObject("on top", Ref<GameObject>(&top));
                     o.AddComponent<RectTransform>().sizeDelta = {40, 40};
                     o.GetComponent<RectTransform>()->setAnchoredPosition({60, 0});
                     o.AddComponent<Image>();
                 },
                 {60, 0}, "on top"},
        // A neighbour's own picture, drawn before or after, keeps its points.
        AreaCase{"NeighboursPictureDrawnBefore",
                 [](Bench& b) {
                     b.button("n", {80, 0}, {60, 60});
                     b.a.transform().setAsLastSibling();
                 },
                 {55, 0}, "n"},
        AreaCase{"NeighboursPictureDrawnAfter", [](Bench& b) { b.button("n", {80, 0}, {60, 60}); }, {55, 0}, "n"},
        // So does a label on the neighbour: it is part of that control.
        AreaCase{"NeighboursLabel",
                 [](Bench& b) {
                     auto& n = b.button("n", {150, 0}, {60, 60});
                     b.a.transform().setAsLastSibling();
                     b.f.element("label", {0, 0}, {200, 30}, &n).AddComponent<Text>();
                 },
                 {60, 0}, "label"},
        // Two extensions meet: each point goes to the nearer picture, whichever is drawn on top.
        AreaCase{"TwoExtensionsNearerA", [](Bench& b) { b.button("n", {100, 0}, {60, 60}); }, {45, 0}, "a"},
        AreaCase{"TwoExtensionsNearerN", [](Bench& b) { b.button("n", {100, 0}, {60, 60}); }, {55, 0}, "n"},
        AreaCase{"TwoExtensionsNearerAWithNDrawnFirst",
                 [](Bench& b) {
                     b.button("n", {100, 0}, {60, 60});
                     b.a.transform().setAsLastSibling();
                 }, {45, 0}, "a"},
        AreaCase{"TwoExtensionsNearerNWithNDrawnFirst",
                 [](Bench& b) {
                     b.button("n", {100, 0}, {60, 60});
                     b.a.transform().setAsLastSibling();
                 }, {55, 0},
                 "n"}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

// A tap in the extension is a click on the button; a tap beside it is not.
TEST(ButtonHitArea, ATapInTheExtensionClicksTheButton) {
    Bench b;
    int clicks = 0;
    b.a.GetComponent<Button>()->onClick.subscribe([&] { ++clicks; });
    for (glm::vec2 at : {glm::vec2(62, 62), glm::vec2(-62, -62), glm::vec2(0, 64), glm::vec2(80, 0)}) {
        b.f.platform.touches.down(HeadlessFixture::px(at));
        b.f.frames(1);
        b.f.platform.touches.up();
        b.f.frames(1);
    }
    EXPECT_EQ(clicks, 3);
}

}  // namespace
