#include "../headless/headless_fixture.h"

#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// The fixed metric: each code point is half the font size wide, a line 1.2 font sizes high.
struct Layout : ::testing::Test {
    FixedTextMetrics metrics;
    Text label;
    std::string lineOf(const TextLayoutResult& r, float top) {
        std::string out;
        for (auto& p : r.pieces)
            if (p.box.max.y == top) out += p.run.text;
        return out;
    }
};

TEST_F(Layout, WrapsAtWordsAndAligns) {
    label.text = "one two three";
    label.fontSize = 10;  // 5 units a letter, 12 a line
    label.align = TextAlign::Left;
    label.verticalCenter = false;
    Rect box{{0, 0}, {40, 100}};
    auto r = layoutText(label, box, metrics);
    EXPECT_EQ(lineOf(r, 100), "one two");
    EXPECT_EQ(lineOf(r, 88), "three");
    EXPECT_TRUE(r.fits);
    EXPECT_FLOAT_EQ(r.pieces.front().box.min.x, 0);

    label.align = TextAlign::Right;
    r = layoutText(label, box, metrics);
    EXPECT_FLOAT_EQ(r.pieces.back().box.max.x, 40);
    EXPECT_FLOAT_EQ(r.pieces.back().box.min.x, 40 - 25);

    label.text = "a\nb";
    label.align = TextAlign::Center;
    label.verticalCenter = true;
    r = layoutText(label, box, metrics);
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_FLOAT_EQ(r.pieces[0].box.max.y, 50 + 12);
    EXPECT_FLOAT_EQ(r.pieces[1].box.min.y, 50 - 12);
    EXPECT_FLOAT_EQ(r.pieces[0].box.center().x, 20);
}

TEST_F(Layout, AutoSizeShrinksUntilTheTextFits) {
    label.text = "1 уровень";  // nine code points
    label.autoSize = true;
    label.fontSizeMax = 72;
    label.fontSizeMin = 10;
    auto r = layoutText(label, Rect{{0, 0}, {90, 40}}, metrics);
    EXPECT_TRUE(r.fits);
    EXPECT_FLOAT_EQ(r.fontSize, 20) << "nine letters of 10 units fill 90";
    EXPECT_EQ(r.pieces.size(), 1u);

    r = layoutText(label, Rect{{0, 0}, {10, 10}}, metrics);
    EXPECT_FALSE(r.fits);
    EXPECT_FLOAT_EQ(r.fontSize, 10);
}

TEST(FindLinkAt, GivesTheLinkUnderAScreenPosition) {
    HeadlessFixture f;
    auto& o = f.scene().CreateObject("policy text", Ref<GameObject>(&f.canvas->gameObject()));
    o.AddComponent<RectTransform>().sizeDelta = {600, 100};
    auto& label = o.AddComponent<Text>();
    label.fontSize = 40;  // 20 a letter: "Read the " is 180 wide, the link 200
    label.align = TextAlign::Left;
    label.text = "Read the <link=\"policy\">privacy ru</link> now";
    f.frames(1);
    // The label spans x -300..300 around the screen centre; its one line is centred vertically.
    auto at = [&](float x) { return findLinkAt(label, HeadlessFixture::px({x, 0}), *f.camera, *f.platform.metrics); };
    EXPECT_EQ(at(-300 + 170), "");
    EXPECT_EQ(at(-300 + 190), "policy");
    EXPECT_EQ(at(-300 + 370), "policy");
    EXPECT_EQ(at(-300 + 390), "");
    EXPECT_EQ(findLinkAt(label, HeadlessFixture::px({-300 + 190, 40}), *f.camera, *f.platform.metrics), "")
        << "above the line";
}

}  // namespace
