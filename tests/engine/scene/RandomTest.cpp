// The seedable random source.

#include "engine/scene/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(RandomTest, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    engine::Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = engine::Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The values are -2, -1, 0, 1 and 2. With a fixed seed the 2000 draws are the same on each
    // run, so this cannot fail now and then.
    EXPECT_EQ(seen.size(), 5u);
    // An empty range returns its lower bound.
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
    EXPECT_EQ(engine::Random::Range(0, 1), 0);
}

TEST(RandomTest, FloatRangeIsClosed) {
    engine::Random::InitState(2);
    for (int i = 0; i < 2000; ++i) {
        float v = engine::Random::Range(5.0f, 10.0f);
        ASSERT_GE(v, 5.0f);
        ASSERT_LE(v, 10.0f);
    }
    EXPECT_EQ(engine::Random::Range(3.0f, 3.0f), 3.0f);
}

// Seeds whose first draw is the generator's lowest and highest value: both ends come out exactly.
TEST(RandomTest, FloatRangeReachesBothEndsExactly) {
    // These seeds fit this generator and its mapping to floats only; if either changes, new ones
    // must be found.
    engine::Random::InitState(34633691);
    EXPECT_EQ(engine::Random::Range(5.0f, 10.0f), 5.0f);
    engine::Random::InitState(6166224);
    EXPECT_EQ(engine::Random::Range(5.0f, 10.0f), 10.0f);
    // The draw above advanced the state, so the seed is set again to get the same first draw.
    engine::Random::InitState(6166224);
    EXPECT_EQ(engine::Random::value(), 1.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    // Reseeds on each call, so equal results show that InitState leaves nothing of the earlier
    // draws behind.
    auto draw = [](std::uint64_t seed) {
        engine::Random::InitState(seed);
        std::vector<int> values;
        for (int i = 0; i < 16; ++i) values.push_back(engine::Random::Range(0, 1000));
        return values;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

}  // namespace
