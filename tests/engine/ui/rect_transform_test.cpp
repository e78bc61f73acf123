/*
 * Checks how anchors, pivot, size and offset become a rectangle, and how the canvas and camera
 * carry it on to world units and screen pixels. The rectangle tests hang a child below a 400×200
 * panel and compare it with numbers worked out by hand. The canvas and camera tests rely on a view
 * 10 world units high, whose width follows from the screen's proportions.
 */
#include "../headless/headless_fixture.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

void expectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A child of a 400×200 panel centred on the canvas (the panel's rectangle is (-200, -100)..(200, 100)).
struct RectCase {
    const char* name;
    // Anchors are fractions of the panel and the pivot is a fraction of the child itself;
    // sizeDelta is added to the span between the anchors.
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    // The local position is where the pivot lies, measured from the panel's centre; rectMin and
    // rectMax are measured from that pivot.
    glm::vec2 localPosition, rectMin, rectMax;
};

class RectMath : public ::testing::TestWithParam<RectCase> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RectCase; failures then print the case's name.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

TEST_P(RectMath, AnchorsPivotAndSizePlaceTheRectangle) {
    const RectCase& c = GetParam();
    HeadlessFixture f;
    auto& panel = f.element("panel", {0, 0}, {400, 200});
    auto& child = f.element("child", {0, 0}, {0, 0}, &panel);
    auto& rt = *child.GetComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.sizeDelta = c.sizeDelta;
    // Set last, so that the position is worked out from the anchors, pivot and size given above.
    rt.setAnchoredPosition(c.anchored);

    expectNear(glm::vec2(child.transform().localPosition), c.localPosition, "local position");
    expectNear(rt.rect().min, c.rectMin, "rect min");
    expectNear(rt.rect().max, c.rectMax, "rect max");
    expectNear(rt.anchoredPosition(), c.anchored, "anchored position read back");

    // New anchors keep the anchored position: the element moves with its reference point.
    rt.setAnchors({1, 1}, {1, 1});
    expectNear(rt.anchoredPosition(), c.anchored, "anchored position after new anchors");
    // Both anchors now sit on the corner (200, 100). For TopRightCorner the lower left is 200 - 5
    // - 40 = 155 and 100 - 5 - 40 = 55.
    expectNear(glm::vec2(child.transform().localPosition) + rt.rect().min, glm::vec2(200, 100) + c.anchored - rt.pivot * rt.rect().size(),
               "placed against the top-right corner");
}

// BottomLeftCorner puts its pivot at -200 + 10 = -190 and -100 + 20 = -80. StretchedWithMargins is
// 400 - 20 = 380 wide and 200 - 10 = 190 high, so a centred pivot gives ±190 and ±95. The names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectMath,
    ::testing::Values(RectCase{"Centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {0, 0}, {-50, -25}, {50, 25}},
                      RectCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-190, -80}, {0, 0}, {100, 50}},
                      RectCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {40, 40}, {-5, -5}, {195, 95}, {-40, -40}, {0, 0}},
                      RectCase{"StretchedWithMargins", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -10}, {0, 0}, {0, 0}, {-190, -95}, {190, 95}},
                      RectCase{"HorizontalBar", {0, .5f}, {1, .5f}, {0, .5f}, {0, 40}, {0, 0}, {-200, 0}, {0, -20}, {400, 20}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

TEST(RectTransform, StretchLeavesTheInsetsAndCornersFollowTheCanvasScale) {
    HeadlessFixture f;
    auto& panel = f.element("panel", {0, 0}, {400, 200});
    auto& child = f.element("child", {0, 0}, {0, 0}, &panel);
    auto& rt = *child.GetComponent<RectTransform>();
    rt.pivot = {0.25f, 0.75f};
    // The insets are left, bottom, right, top: the right edge lands at 200 - 30 = 170 and the top
    // at 100 - 40 = 60. The uneven pivot shows that the edges do not depend on it.
    rt.stretch({10, 20, 30, 40});
    glm::vec2 local{child.transform().localPosition};
    expectNear(local + rt.rect().min, {-190, -80}, "left-bottom inset");
    expectNear(local + rt.rect().max, {170, 60}, "right-top inset");

    // 1920 canvas units span the camera's 10 world units.
    float s = 10.0f / 1920.0f;
    auto corners = panel.GetComponent<RectTransform>()->worldCorners();
    expectNear(glm::vec2(corners[0]), {-200 * s, -100 * s}, "bottom-left");
    expectNear(glm::vec2(corners[2]), {200 * s, 100 * s}, "top-right");
    // The point's z of 3 lies off the panel's plane and must not matter.
    EXPECT_TRUE(panel.GetComponent<RectTransform>()->containsWorldPoint({199 * s, 99 * s, 3}));
    EXPECT_FALSE(panel.GetComponent<RectTransform>()->containsWorldPoint({201 * s, 0, 0}));
}

TEST(Canvas, RefitsToANewScreenAndFollowsTheCamera) {
    HeadlessFixture f;
    EXPECT_EQ(f.canvas->size(), glm::vec2(1080, 1920));
    f.platform.screen.size = {1080, 2340};
    f.camera->transform().localPosition = {3, -2, -10};
    f.frames(2);
    EXPECT_EQ(f.canvas->size(), glm::vec2(1080, 2340));
    // The taller screen still fills 10 world units, so each canvas unit shrinks.
    EXPECT_NEAR(f.canvas->transform().localScale.y, 10.0f / 2340.0f, 1e-7f);
    expectNear(glm::vec2(f.canvas->transform().position()), {3, -2}, "canvas centred on the camera");
    auto top = f.canvas->GetComponent<RectTransform>()->worldCorners()[1];
    // Corner 1 lies on the top edge, half the view height above the camera.
    EXPECT_NEAR(top.y, -2 + 5.0f, 1e-4f);
    EXPECT_NEAR(f.camera->worldWidth(), 10.0f * 1080 / 2340, 1e-4f);
}

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
    HeadlessFixture f;
    f.camera->transform().localPosition = {1, 2, -10};
    glm::vec3 centre = f.camera->ScreenToWorldPoint({540, 960, 0});
    expectNear(glm::vec2(centre), {1, 2}, "screen centre");
    glm::vec3 topRight = f.camera->ScreenToWorldPoint({1080, 1920, 0});
    // Half the view is 5 high and 5 * 1080 / 1920 = 2.8125 wide; screen pixels count from the
    // bottom left.
    expectNear(glm::vec2(topRight), {1 + 2.8125f, 7}, "top-right corner");
    expectNear(glm::vec2(f.camera->ScreenToWorldPoint(f.camera->WorldToScreenPoint({0.5f, -1, 0}))), {0.5f, -1},
               "round trip");
    expectNear(glm::vec2(f.camera->WorldToScreenPoint({1, 7, 0})), {540, 1920}, "top centre");
}

}  // namespace
