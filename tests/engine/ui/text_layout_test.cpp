/*
 * Checks text layout from wrapping and alignment to automatic sizing, the cache that keeps
 * layouts, and the search for a link under a screen position. Most tests use the fixed metric, so
 * widths and heights can be worked out by hand from the letter count and font size. The cache
 * tests compare against a direct call to layoutText, or against sizes known in advance. The scale
 * for larger text is read from the canvas and passed into the layout as a separate argument.
 */
#include "../headless/headless_fixture.h"

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_layout_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace eng;

namespace {

// The fixed metric: each code point is half the font size wide, a line 1.2 font sizes high.
struct Layout : ::testing::Test {
    FixedTextMetrics metrics;
    Text label;
    // Joins the pieces whose box has exactly this top edge, since one line may consist of several
    // runs. A height with no line gives an empty string, which the hyphen test uses to stop.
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
    // Eight letters fit in 40 units: "one two" takes 35, while "one two three" would take 65. The
    // space at the break belongs to neither line.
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
    // Two lines of 12 are 24 high, centred on y = 50, so they run from 62 down to 38.
    EXPECT_FLOAT_EQ(r.pieces[0].box.max.y, 50 + 12);
    EXPECT_FLOAT_EQ(r.pieces[1].box.min.y, 50 - 12);
    EXPECT_FLOAT_EQ(r.pieces[0].box.center().x, 20);
}

// A hyphenated word too long for its line breaks after its hyphen; one that fits, or a leading minus, stays
// whole.
TEST_F(Layout, BreaksAHyphenatedWordAfterItsHyphen) {
    label.fontSize = 10;  // 5 units a letter
    label.align = TextAlign::Left;
    label.verticalCenter = false;
    const struct {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"press-conference", 60, {"press-", "conference"}},
        {"press-conference", 80, {"press-conference"}},
        {"a press-conference", 60, {"a press-", "conference"}},
        {"-10 -5", 20, {"-10", "-5"}},
    };
    for (const auto& c : cases) {
        label.text = c.text;
        auto r = layoutText(label, {{0, 0}, {c.width, 100}}, metrics);
        std::vector<std::string> lines;
        // Walks down from the top of the box one line height at a time until a height holds no
        // text.
        for (float top = 100; !lineOf(r, top).empty(); top -= 12) lines.push_back(lineOf(r, top));
        EXPECT_EQ(lines, c.lines) << c.text << " in " << c.width;
    }
}

TEST_F(Layout, AutoSizeShrinksUntilTheTextFits) {
    label.text = "1 уровень";  // nine code points
    label.autoSize = true;
    label.fontSizeMax = 72;
    label.fontSizeMin = 10;
    auto r = layoutText(label, Rect{{0, 0}, {90, 40}}, metrics);
    EXPECT_TRUE(r.fits);
    // Code points count, not UTF-8 bytes. Breaking into two lines at a larger size does not help,
    // as two lines at size 20 would already be 48 high in a box of 40.
    EXPECT_FLOAT_EQ(r.fontSize, 20) << "nine letters of 10 units fill 90";
    EXPECT_EQ(r.pieces.size(), 1u);

    // Even at the smallest size a line is 12 high in a box of 10, so the layout stops there and
    // reports that it does not fit.
    r = layoutText(label, Rect{{0, 0}, {10, 10}}, metrics);
    EXPECT_FALSE(r.fits);
    EXPECT_FLOAT_EQ(r.fontSize, 10);
}

// A kept layout is only as good as its inputs: a change to anything the layout reads lays the label out anew.
TEST_F(Layout, AKeptLayoutIsLaidOutAnewWhenAnythingItDependsOnChanges) {
    struct Change {
        const char* what;
        bool autoSized;  // the label shrinks to fit before the change
        std::function<void(Text&, Rect&)> apply;
    };
    // The size limits matter only to a label that sizes itself, hence the two cases marked true.
    // At size 16 the word "three" is 40 wide and just fills the box; the new limits of 18 and 15
    // lie on either side of that.
    const std::vector<Change> changes = {
        {"text", false, [](Text& t, Rect&) { t.text = "one two"; }},
        {"rectangle", false, [](Text&, Rect& r) { r.max.x = 30; }},
        {"rectangle moved", false, [](Text&, Rect& r) { r.min.y = 10; }},
        {"font size", false, [](Text& t, Rect&) { t.fontSize = 8; }},
        {"auto size", false, [](Text& t, Rect&) { t.autoSize = true; }},
        {"smallest size", true, [](Text& t, Rect&) { t.fontSizeMin = 18; }},
        {"largest size", true, [](Text& t, Rect&) { t.fontSizeMax = 15; }},
        {"bold", false, [](Text& t, Rect&) { t.bold = true; }},
        {"rich text", false, [](Text& t, Rect&) { t.richText = false; }},
        {"alignment", false, [](Text& t, Rect&) { t.align = TextAlign::Right; }},
        {"vertical centring", false, [](Text& t, Rect&) { t.verticalCenter = false; }},
    };
    // Exact comparison is right here, because the same inputs go through the same arithmetic.
    // Boldness, colour and link are not compared, so a change that touches those alone would count
    // as no change.
    auto same = [](const TextLayoutResult& a, const TextLayoutResult& b) {
        if (a.fontSize != b.fontSize || a.fits != b.fits || a.pieces.size() != b.pieces.size()) return false;
        for (size_t i = 0; i < a.pieces.size(); ++i)
            if (a.pieces[i].run.text != b.pieces[i].run.text || a.pieces[i].box.min != b.pieces[i].box.min ||
                a.pieces[i].box.max != b.pieces[i].box.max)
                return false;
        return true;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Text text;
        text.text = "<b>one</b> two three";
        text.fontSize = 10;
        text.autoSize = change.autoSized;
        text.fontSizeMin = 4;
        text.fontSizeMax = 20;
        Rect rect{{0, 0}, {40, 100}};
        TextLayoutCache cache(metrics);
        const TextLayoutResult* first = &cache.layout(text, rect);
        // Ends the frame in between, so that the next check covers a layout kept from one frame to
        // the next.
        cache.endFrame();
        EXPECT_EQ(&cache.layout(text, rect), first);  // kept while nothing changes
        // A copy, because laying the label out again may overwrite or release what the pointer
        // refers to.
        const TextLayoutResult before = *first;
        change.apply(text, rect);
        const TextLayoutResult fresh = layoutText(text, rect, metrics);
        // Without this check, a change with no effect would let a stale layout pass the comparison
        // below.
        EXPECT_FALSE(same(fresh, before)) << "the change must matter to the layout";
        EXPECT_TRUE(same(cache.layout(text, rect), fresh));
    }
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
    // The link covers 180 to 380 from the label's left edge; the four probes lie 10 units to
    // either side of its two ends.
    EXPECT_EQ(at(-300 + 170), "");
    EXPECT_EQ(at(-300 + 190), "policy");
    EXPECT_EQ(at(-300 + 370), "policy");
    EXPECT_EQ(at(-300 + 390), "");
    // The line is 48 high and reaches 24 above the centre. A point at 40 is still inside the
    // label's box, which reaches 50, so the line's own box decides.
    EXPECT_EQ(findLinkAt(label, HeadlessFixture::px({-300 + 190, 40}), *f.camera, *f.platform.metrics), "")
        << "above the line";
}

TEST_F(Layout, LargerTextGrowsAsFarAsTheBoxHoldsItAndNeverBelowItsOwnSize) {
    // "abcd" at size 10 is 20 units wide and 12 high.
    struct Case {
        const char* what;
        bool autoSize;
        float boxWidth;
        float scale;
        // The text needs two units of width for each unit of font size: a box of 22 allows 11, and
        // a box of 16 allows 8. The grown size is 10 * 1.25 = 12.5.
        float size;
    } cases[] = {
        {"normal text keeps its size", false, 100, 1.0f, 10},
        {"room to grow: a quarter larger", false, 100, 1.25f, 12.5f},
        {"some room: as large as fits, in whole sizes below the grown one", false, 22, 1.25f, 11},
        {"no room: its own size, overflowing as before", false, 10, 1.25f, 10},
        {"auto-sized: its largest size grows", true, 100, 1.25f, 12.5f},
        {"auto-sized without room shrinks", true, 16, 1.0f, 8},
        {"auto-sized without room at larger text: never smaller than at normal text", true, 16, 1.25f, 8},
    };
    label.text = "abcd";
    label.fontSize = 10;
    label.fontSizeMax = 10;
    // Lies below the 8 that the narrow box allows, so the fit decides the size and not this limit.
    label.fontSizeMin = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label.autoSize = c.autoSize;
        auto r = layoutText(label, Rect{{0, 0}, {c.boxWidth, 100}}, metrics, c.scale);
        EXPECT_FLOAT_EQ(r.fontSize, c.size);
    }
}

TEST(TextScale, ALabelTakesTheScaleOfItsRootCanvasAndTheCacheFollowsAChange) {
    HeadlessFixture f;
    auto& root = f.scene().CreateObject("canvas");
    auto& canvas = root.AddComponent<Canvas>();
    auto& labelObject = f.scene().CreateObject("label");
    labelObject.transform().setParent(Ref<GameObject>(root));
    auto& label = labelObject.AddComponent<Text>();
    label.text = "ab";
    label.fontSize = 10;
    // The label has no canvas of its own; the scale comes from its parent. The change below is
    // seen with no frame run in between.
    EXPECT_EQ(textScaleOf(labelObject), 1.0f);
    canvas.textScale = 1.25f;
    EXPECT_EQ(textScaleOf(labelObject), 1.25f);

    FixedTextMetrics metrics;
    TextLayoutCache cache(metrics);
    const Rect box{{0, 0}, {100, 100}};
    EXPECT_FLOAT_EQ(cache.layout(label, box, 1.0f).fontSize, 10);
    // Label and box are the same as in the call before, so the cache must count the scale among
    // the inputs that make a kept layout stale.
    EXPECT_FLOAT_EQ(cache.layout(label, box, 1.25f).fontSize, 12.5f);
}

}  // namespace
