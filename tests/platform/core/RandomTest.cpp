/*
 * Pins down the random number source: the bounds of integer and float ranges, the unit interval
 * and the exact stream a seed gives. The generator is shared static state, so the tests call
 * InitState before drawing wherever the result depends on the draws, which keeps each outcome
 * repeatable and independent of test order. The range tests draw many times and compare the
 * extremes with the expected ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Random.h"

namespace {

// a and b go to Range as given; lowest and highest are both inclusive. The excluded end is b even
// when it is the smaller one: 10, 0 gives 1 to 10. Equal ends give that value.
struct IntCase {
  int a;
  int b;
  int lowest;
  int highest;
};

class IntRange : public testing::TestWithParam<IntCase> {};

TEST_P(IntRange, ExcludesTheUpperEndAndReachesEveryOtherValue) {
  const IntCase c = GetParam();
  rt::Random::InitState(7);
  std::vector<int> hits(static_cast<size_t>(c.highest - c.lowest + 1), 0);
  for (int i = 0; i < 5000; ++i) {
    int v = rt::Random::Range(c.a, c.b);
    ASSERT_GE(v, c.lowest);
    ASSERT_LE(v, c.highest);
    ++hits[static_cast<size_t>(v - c.lowest)];
  }
  EXPECT_EQ(std::count(hits.begin(), hits.end(), 0), 0) << "some value in range was never drawn";
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntRange,
                         testing::Values(IntCase{0, 10, 0, 9}, IntCase{-3, 3, -3, 2}, IntCase{5, 5, 5, 5},
                                         IntCase{5, 6, 5, 5}, IntCase{10, 0, 1, 10}));

TEST(RandomTest, IntRangeCoversTheWholeIntSpanWithoutOverflow) {
  rt::Random::InitState(3);
  // hi - lo is 4294967295, which does not fit in an int, so a range width computed in int would
  // overflow.
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    int v = rt::Random::Range(lo, hi);
    ASSERT_LT(v, hi);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

struct FloatCase {
  float a;
  float b;
};

class FloatRange : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatRange, IncludesBothEndsAndNeverLeavesThem) {
  const FloatCase c = GetParam();
  const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
  rt::Random::InitState(11);
  // Each starts at the opposite end, so that only real draws can bring it near its own end.
  float least = hi, most = lo;
  for (int i = 0; i < 200000; ++i) {
    float v = rt::Random::Range(c.a, c.b);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
    least = std::min(least, v);
    most = std::max(most, v);
  }
  // A ten-thousandth of the span; about 20 of the 200000 even draws should land that close to
  // either end.
  const float tolerance = (hi - lo) * 1e-4f;
  EXPECT_LE(least, lo + tolerance);
  EXPECT_GE(most, hi - tolerance);
}

INSTANTIATE_TEST_SUITE_P(Ranges, FloatRange,
                         testing::Values(FloatCase{0.0f, 1.0f}, FloatCase{-2.5f, 7.25f}, FloatCase{0.1f, 0.7f},
                                         FloatCase{3.0f, -1.0f}, FloatCase{-1e6f, 1e-3f}));

// Regression: at a draw of exactly 1, a + (b - a) rounded past b for about one pair of ends
// in twenty. Seed 16925828 makes the first value() exactly 1.
TEST(RandomTest, FloatRangeAtTheTopDrawLandsExactlyOnTheEnd) {
  rt::Random::InitState(16925828);
  ASSERT_EQ(rt::Random::value(), 1.0f);
  // Seeded again because the check above used up the draw of 1 that Range has to get.
  rt::Random::InitState(16925828);
  EXPECT_EQ(rt::Random::Range(22.7861176f, -53.4794884f), -53.4794884f);
}

TEST(RandomTest, FloatRangeWithEqualEndsGivesThatValue) {
  EXPECT_EQ(rt::Random::Range(0.3f, 0.3f), 0.3f);
  EXPECT_EQ(rt::Random::Range(-4, -4), -4);
}

TEST(RandomTest, ValueStaysInTheUnitInterval) {
  rt::Random::InitState(5);
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    float v = rt::Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

// The stream is part of what makes a seeded run repeatable on every platform and compiler;
// a change here changes every recorded run.
TEST(RandomTest, SeededStreamIsFixed) {
  rt::Random::InitState(12345);
  std::vector<int> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(rt::Random::Range(0, 1000000));
  EXPECT_EQ(draws, (std::vector<int>{8913, 372243, 537049, 353526, 744891, 77331}));
  rt::Random::InitState(12345);
  EXPECT_EQ(rt::Random::Range(0, 1000000), draws.front());
  rt::Random::InitState(12346);
  EXPECT_NE(rt::Random::Range(0, 1000000), draws.front());
}

}  // namespace
