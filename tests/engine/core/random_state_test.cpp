/*
 * Checks that a random source can be stored as text and resumed, and that broken text is refused
 * without touching the source.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomState, AStoredStateDrawsOnExactlyAsTheSourceItCameFrom) {
    eng::Random original(42);
    // Moves the source away from its start, so the stored state must carry the position and not
    // just the seed.
    for (int i = 0; i < 137; ++i) original.range(0, 15);
    eng::Random resumed(7);
    ASSERT_TRUE(resumed.setState(original.state()));
    for (int i = 0; i < 500; ++i) ASSERT_EQ(original.range(0, 1000), resumed.range(0, 1000)) << "draw " << i;
    EXPECT_EQ(original.value(), resumed.value());
}

TEST(RandomState, TextThatIsNoStateLeavesTheSourceAsItWas) {
    const std::string whole = eng::Random(3).state();
    // Half a state and a state with one number too many are both refused, so neither a valid
    // beginning nor a valid whole followed by extra text is enough.
    for (const std::string& broken : {std::string(), std::string("12 x 5"), whole.substr(0, whole.size() / 2),
                                      whole + " 99", std::string("-1")}) {
        eng::Random source(9);
        const std::string before = source.state();
        EXPECT_FALSE(source.setState(broken)) << "'" << broken.substr(0, 40) << "'";
        EXPECT_EQ(source.state(), before);
    }
}

}  // namespace
