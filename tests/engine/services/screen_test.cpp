/*
 * Checks the two parsers that turn text into a screen size or a safe area; text they can't accept
 * in full gives an empty optional, not a partial result.
 */
#include "engine/services/screen.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

TEST(Screen, SafeInsetsParse) {
    struct Case {
        const char* text;
        bool valid;
        Rect safe;
    };
    // The order is top, bottom, left, right, with y growing upwards: 80, 40, 10, 20 leaves x from
    // 10 to 1080 - 20 = 1060 and y from 40 to 1920 - 80 = 1840. Insets of 1000 and 1000 are
    // refused because together they exceed the height of 1920.
    const Case cases[] = {
        {"0,0,0,0", true, {{0, 0}, {1080, 1920}}},
        {"80, 40, 10, 20", true, {{10, 40}, {1060, 1840}}},
        {"80,40,10", false, {}},
        {"80,40,10,20,5", false, {}},
        {"a,0,0,0", false, {}},
        {"-5,0,0,0", false, {}},
        {"1000,1000,0,0", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        auto safe = parseSafeInsets(c.text, {1080, 1920});
        ASSERT_EQ(safe.has_value(), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(safe->min, c.safe.min) << c.text;
        EXPECT_EQ(safe->max, c.safe.max) << c.text;
    }
}

TEST(Screen, SizeParse) {
    struct Case {
        const char* text;
        std::optional<glm::vec2> size;
    };
    const Case cases[] = {
        {"1080x1920", glm::vec2(1080, 1920)},
        {"1080x2400", glm::vec2(1080, 2400)},
        {"1080", std::nullopt},
        {"1080x", std::nullopt},
        {"x1920", std::nullopt},
        {"0x1920", std::nullopt},
        {"-1080x1920", std::nullopt},
        {"1080x1920x3", std::nullopt},
        {"1080 x 1920", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseScreenSize(c.text), c.size) << c.text;
}

}  // namespace
