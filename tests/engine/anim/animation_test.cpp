/*
 * Checks animation from its data up to its playback. Curves are evaluated on their own, then clips
 * built by hand are played on elements of a headless scene, and last clips and curves are read
 * from JSON. Playback tests move the game clock by running frames, so values midway are checked
 * within bounds and values at the end exactly.
 */
#include "../headless/headless_fixture.h"

#include "engine/anim/animation.h"
#include "engine/anim/clip_data.h"
#include "engine/anim/curve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace eng;

namespace {

TEST(AnimationCurve, EvaluatesEasingsAndHoldsItsEnds) {
    struct Case {
        AnimationCurve curve;
        float time, value;
    };
    // Ease in and out follows 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625. Times before
    // the first key or after the last take that key's value, and a curve without keys gives 0.
    const Case cases[] = {
        {AnimationCurve::Linear(), 0.25f, 0.25f},   {AnimationCurve::Linear(0, 2, 1, 4), 0.5f, 3},
        {AnimationCurve::EaseInOut(), 0.5f, 0.5f},  {AnimationCurve::EaseInOut(), 0.25f, 0.15625f},
        {AnimationCurve::EaseInOut(), -1, 0},       {AnimationCurve::EaseInOut(), 2, 1},
        {AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}), 0.5f, 1},
        {AnimationCurve(), 0.3f, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
}

// An empty path aims a track at the object that holds the Animation; "knob" aims at its child of
// that name. Over half a second the scale goes from 1 to 2 and the colour from white to red.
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
    // Halfway through the clip the scale is near 1 + 0.25 / 0.5 = 1.5. The bounds allow 0.1 s
    // either way, since a frame need not land on the exact time.
    f.platform.runUntil([&] { return f.runtime.clock().time >= 0.25; }, 1);
    EXPECT_GT(slider.transform().localScale.x, 1.3f);
    EXPECT_LT(slider.transform().localScale.x, 1.7f);
    f.platform.runUntil([&] { return !anim.isPlaying(); }, 1);
    // Exact equality holds because the last key's value is applied at the end and stays after the
    // clip has stopped.
    EXPECT_EQ(slider.transform().localScale, glm::vec3(2));
    EXPECT_EQ(knob.GetComponent<Image>()->color, Color(1, 0, 0, 1));
}

TEST(Animation, PlaysItsDefaultClipWhenSwitchedOn) {
    HeadlessFixture f;
    auto& o = f.element("card", {0, 0}, {100, 100});
    // Switched off first, so that the clip and the flag are in place before the object is switched
    // on, which is what starts the clip.
    o.SetActive(false);
    auto& anim = o.AddComponent<Animation>();
    anim.addClip(pulse());
    anim.playAutomatically = true;
    EXPECT_FALSE(anim.isPlaying());
    o.SetActive(true);
    EXPECT_TRUE(anim.isPlaying());
}

TEST(ClipData, ReadsClipsAndCurvesAndRefusesMalformedOnes) {
    std::string error;
    auto clip = clipFromJson(nlohmann::json::parse(R"({"name": "card_activate", "duration": 0.4,
        "tracks": [{"property": "color", "path": "frame", "keys": [[0, 1, 1, 1], [0.4, 1, 0.5, 0, 0.5]]}]})"),
                             error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->tracks[0].path, "frame");
    EXPECT_EQ(clip->tracks[0].values[0], glm::vec4(1, 1, 1, 1)) << "a colour without alpha is opaque";
    // 0.2 lies midway between the keys at 0 and 0.4: green goes 1 to 0.5 and gives 0.75, blue 1 to
    // 0 gives 0.5, and alpha 1 to 0.5 gives 0.75.
    EXPECT_EQ(clip->sample(clip->tracks[0], 0.2f), glm::vec4(1, 0.75f, 0.5f, 0.75f));

    // In order: no name, a duration that is text, an unknown property, keys that go back in time,
    // and a key whose time is text.
    for (const char* bad : {R"({"duration": 1})", R"({"name": "x", "duration": "long"})",
                            R"({"name": "x", "tracks": [{"property": "spin", "keys": []}]})",
                            R"({"name": "x", "tracks": [{"property": "scale", "keys": [[1, 1], [0, 2]]}]})",
                            R"({"name": "x", "tracks": [{"property": "scale", "keys": [["a", 1]]}]})"}) {
        // Cleared for every input, so a message left by the one before can't satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(clipFromJson(nlohmann::json::parse(bad), error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }

    // Slopes of 1 at both ends make the curve from (0, 0) to (1, 1) a straight line, hence 0.3 at
    // 0.3. A key with three numbers is refused.
    auto curve = curveFromJson(nlohmann::json::parse("[[0, 0, 1, 1], [1, 1, 1, 1]]"), error);
    ASSERT_TRUE(curve);
    EXPECT_NEAR(curve->Evaluate(0.3f), 0.3f, 1e-5f);
    EXPECT_FALSE(curveFromJson(nlohmann::json::parse("[[0, 0, 1]]"), error));
    EXPECT_FALSE(curveFromJson(nlohmann::json::parse("{}"), error));
}

}  // namespace
