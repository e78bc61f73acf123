#include "../headless/headless_fixture.h"

#include "engine/anim/animation.h"
#include "engine/anim/curve.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

TEST(AnimationCurve, EvaluatesEasingsAndHoldsItsEnds) {
    struct Case {
        AnimationCurve curve;
        float time, value;
    };
    const Case cases[] = {
        {AnimationCurve::Linear(), 0.25f, 0.25f},   {AnimationCurve::Linear(0, 2, 1, 4), 0.5f, 3},
        {AnimationCurve::EaseInOut(), 0.5f, 0.5f},  {AnimationCurve::EaseInOut(), 0.25f, 0.15625f},
        {AnimationCurve::EaseInOut(), -1, 0},       {AnimationCurve::EaseInOut(), 2, 1},
        {AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}), 0.5f, 1},
        {AnimationCurve(), 0.3f, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
}

ClipRef pulse() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "AnimateHandle";
    clip->duration = 0.5f;
    clip->tracks.push_back({AnimationTrack::Property::Scale, "", {0, 0.5f}, {glm::vec4(1), glm::vec4(2)}});
    clip->tracks.push_back({AnimationTrack::Property::Color, "knob", {0, 0.5f}, {glm::vec4(1), {1, 0, 0, 1}}});
    return clip;
}

TEST(Animation, PlaysANamedClipOverGameTimeAndStopsAtItsEnd) {
    HeadlessFixture f;
    auto& slider = f.element("slider", {0, 0}, {100, 100});
    auto& knob = f.element("knob", {0, 0}, {10, 10}, &slider);
    auto& anim = slider.AddComponent<Animation>();
    anim.addClip(pulse());
    EXPECT_FALSE(anim.Play("slider_color"));
    ASSERT_TRUE(anim.Play("AnimateHandle"));
    EXPECT_EQ(anim.playing(), "AnimateHandle");
    f.platform.runUntil([&] { return f.runtime.clock().time >= 0.25; }, 1);
    EXPECT_GT(slider.transform().localScale.x, 1.3f);
    EXPECT_LT(slider.transform().localScale.x, 1.7f);
    f.platform.runUntil([&] { return !anim.isPlaying(); }, 1);
    EXPECT_EQ(slider.transform().localScale, glm::vec3(2));
    EXPECT_EQ(knob.GetComponent<Image>()->color, Color(1, 0, 0, 1));
}

TEST(Animation, PlaysItsDefaultClipWhenSwitchedOn) {
    HeadlessFixture f;
    auto& o = f.element("card", {0, 0}, {100, 100});
    o.SetActive(false);
    auto& anim = o.AddComponent<Animation>();
    anim.addClip(pulse());
    anim.playAutomatically = true;
    EXPECT_FALSE(anim.isPlaying());
    o.SetActive(true);
    EXPECT_TRUE(anim.isPlaying());
}

}  // namespace
