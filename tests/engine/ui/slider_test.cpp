/*
 * Checks that a slider brings a requested value into its range, tells its listeners, and moves the
 * fill and handle by changing their anchors. Each case builds a 400-unit bar around x = 0, so a
 * fraction of the range maps directly to a position between -200 and 200.
 */
#include "../headless/headless_fixture.h"

#include "engine/ui/slider.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct SliderCase {
    float min, max;
    bool whole;
    float set;
    // fillRight is the value's share of the range, (value - min) / (max - min).
    float value, fillRight;
};

class SliderValues : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderValues, ClampRoundAndPlaceFillAndHandle) {
    const SliderCase& c = GetParam();
    HeadlessFixture f;
    auto& bar = f.element("bar", {0, 0}, {400, 40});
    auto& fill = f.element("fill", {0, 0}, {0, 0}, &bar);
    auto& handle = f.element("handle", {0, 0}, {30, 30}, &bar);
    fill.GetComponent<RectTransform>()->stretch();
    auto& slider = bar.AddComponent<Slider>();
    slider.fillRect = Ref<RectTransform>(fill.GetComponent<RectTransform>());
    slider.handleRect = Ref<RectTransform>(handle.GetComponent<RectTransform>());
    slider.minValue = c.min;
    slider.maxValue = c.max;
    slider.wholeNumbers = c.whole;
    // Lies outside the range of each case, so a listener that is not called fails the comparison
    // below.
    float told = -1000;
    slider.valueChanged.subscribe([&](float v) { told = v; });
    slider.setValue(c.set);

    EXPECT_FLOAT_EQ(slider.value(), c.value);
    EXPECT_EQ(told, slider.value()) << "listeners hear the value the bar shows";
    auto* fr = fill.GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(fr->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(fr->anchorMax.x, c.fillRight);
    EXPECT_FLOAT_EQ(fr->anchorMax.y, 1) << "the other axis is left alone";
    // The fill spans from the bar's left edge to the value.
    EXPECT_NEAR(fill.transform().localPosition.x + fr->rect().max.x, -200 + 400 * c.fillRight, 1e-3f);
    auto* hr = handle.GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(hr->anchorMin.x, c.fillRight);
    EXPECT_NEAR(handle.transform().localPosition.x, -200 + 400 * c.fillRight, 1e-3f);
}

// 7.6 rounds to 8, and 8 / 20 = 0.4 puts the handle at -200 + 160 = -40. 2.5 in -5..5 is 7.5 / 10
// = 0.75. With min and max both 3 the range is empty, and the expected share is 0 where the
// division would have no answer.
INSTANTIATE_TEST_SUITE_P(Cases, SliderValues,
                         ::testing::Values(SliderCase{0, 20, true, 10, 10, 0.5f}, SliderCase{0, 20, true, 7.6f, 8, 0.4f},
                                           SliderCase{0, 20, true, 25, 20, 1}, SliderCase{0, 5, false, -3, 0, 0},
                                           SliderCase{-5, 5, false, 2.5f, 2.5f, 0.75f}, SliderCase{3, 3, false, 9, 3, 0}));

}  // namespace
