/*
 * Checks that markup is split into runs of text with one style each, and that the plain text is
 * what remains once the tags are taken out. A tag the parser does not accept stays in the text as
 * written.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// One run as the parser should give it; no colour means the markup set none, and an empty link
// means the run is not a link.
struct Expected {
    std::string text;
    bool bold;
    std::optional<Color> color;
    std::string link;
};

TEST(RichText, ParsesBoldColourAndLinks) {
    struct Case {
        const char* markup;
        std::vector<Expected> runs;
    };
    const Color red{1, 0, 0, 1};
    // The eight-digit colour ends in alpha: hex 80 is 128, hence 128 / 255. An unclosed tag holds
    // to the end of the text. A refused opening tag leaves its closing tag in the text too.
    const Case cases[] = {
        {"plain", {{"plain", false, {}, ""}}},
        {"a <b>bold</b> word", {{"a ", false, {}, ""}, {"bold", true, {}, ""}, {" word", false, {}, ""}}},
        {"<color=#FF0000>red</color>", {{"red", false, red, ""}}},
        {"<color=#00000080>half</color>", {{"half", false, Color{0, 0, 0, 128 / 255.0f}, ""}}},
        {"<color=red><b>x</b></color>", {{"x", true, red, ""}}},
        {"Read <link=\"policy\">the policy</link>.",
         {{"Read ", false, {}, ""}, {"the policy", false, {}, "policy"}, {".", false, {}, ""}}},
        {"<link=site>go</link>", {{"go", false, {}, "site"}}},
        {"<b>runs to the end", {{"runs to the end", true, {}, ""}}},
        {"1 < 2 and <i>x</i> </b>", {{"1 < 2 and <i>x</i> </b>", false, {}, ""}}},
        {"<color=#GG0000>bad</color>", {{"<color=#GG0000>bad</color>", false, {}, ""}}},
        {"<link=\"\">empty</link> <", {{"<link=\"\">empty</link> <", false, {}, ""}}},
    };
    for (const Case& c : cases) {
        auto runs = parseRichText(c.markup);
        // Stops the test on a different count, because the loop indexes both lists.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup;
            EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.markup;
            EXPECT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value()) << c.markup;
            if (runs[i].color && c.runs[i].color) {
                for (int k = 0; k < 4; ++k) EXPECT_NEAR((*runs[i].color)[k], (*c.runs[i].color)[k], 1e-6f) << c.markup;
            }
            EXPECT_EQ(runs[i].link, c.runs[i].link) << c.markup;
        }
    }
    EXPECT_EQ(plainText("<b>1</b> <color=#ffffff>уровень</color>"), "1 уровень");
}

}  // namespace
