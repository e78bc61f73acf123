// The short soak of the test command: whole matches from fixed seeds, split into shards that run side by
// side. `threebars_soak` runs the long one from fresh seeds.
#include "soak_match.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace soak {
namespace {

std::shared_ptr<const game::GameContent> shippedContent() {
    static std::shared_ptr<const game::GameContent> content = [] {
        auto loaded = game::loadGameContent(THREEBARS_CONTENT_DIR);
        if (!loaded.content) ADD_FAILURE() << loaded.error;
        return std::make_shared<const game::GameContent>(loaded.content ? std::move(*loaded.content) : game::GameContent{});
    }();
    return content;
}

constexpr uint64_t kFirstSeed = 1000;

// The fixed seeds must reach every kind of run, or a change to the plans could quietly stop testing one.
TEST(SoakPlans, TheShortSoakPlaysTheTutorialWalksOutAndTakesBothSides) {
    int tutorials = 0, walkOuts = 0, warden = 0, slowFrames = 0;
    for (uint64_t seed = kFirstSeed; seed < kFirstSeed + SOAK_SHARDS * SOAK_MATCHES_PER_SHARD; ++seed) {
        const SoakPlan p = planFor(seed);
        tutorials += p.tutorial;
        walkOuts += p.walkOuts > 0;
        warden += p.scene == 2;
        slowFrames += p.dt > 1.0f / 60;
    }
    EXPECT_GT(tutorials, 0);
    EXPECT_GT(walkOuts, 0);
    EXPECT_GT(warden, 0);
    EXPECT_GT(slowFrames, 0);
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomPlayersFinishTheirMatchesWithEveryCheckHolding) {
    eng::log::setStderrLevel(eng::log::Level::Error);
    const uint64_t first = kFirstSeed + uint64_t(GetParam()) * SOAK_MATCHES_PER_SHARD;
    for (uint64_t seed = first; seed < first + SOAK_MATCHES_PER_SHARD; ++seed) {
        const SoakResult r = soakMatch(seed, shippedContent(), THREEBARS_CONTENT_DIR);
        ASSERT_TRUE(r.failure.empty()) << describe(r) << "\nReproduce: threebars_soak --seed " << seed << " --matches 1";
        ASSERT_TRUE(r.ended) << describe(r);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, ::testing::Range(0, SOAK_SHARDS));

}  // namespace
}  // namespace soak
