/*
 * Pins down the numeric rules that other engine code can lean on: vector tolerance, rounding, safe
 * conversion to int, angle signs, random ranges and the clocks. The maths tests are pure calls
 * with values placed on both sides of a limit. Random and Time keep static state, so those tests
 * seed or reset it before they rely on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace eng;

TEST(Math, VectorsCompareEqualBelowTheSquaredTolerance) {
    // The limit lies on the squared distance between the vectors, somewhere from 2.5e-11 to 4e-10.
    // Exact equality would fail here, and so the vector comparisons in other tests allow for small
    // rounding errors.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1 + 5e-6f, 2, 3));   // squared difference 2.5e-11
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1 + 2e-5f, 2, 3));   // 4e-10
    EXPECT_EQ(Vector2(0, 0), Vector2(3e-6f, -3e-6f));
}

TEST(Math, NormalisingATinyVectorGivesZero) {
    // The cut-off for a length lies between 9e-6 and 2e-5. Below it the result is zero, which also
    // keeps a zero vector from being divided by its own length.
    EXPECT_EQ(Vector3(9e-6f, 0, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_NEAR(Vector3(2e-5f, 0, 0).normalized().x, 1.0f, 1e-6);
    EXPECT_EQ(Vector2(0, 0).normalized(), Vector2(0, 0));
    EXPECT_NEAR(Vector2(3, 4).normalized().y, 0.8f, 1e-6);
}

TEST(Math, RoundsHalfToEven) {
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. For -0.5 a result of -0.0
    // would pass as well, since it compares equal to 0.
    const std::vector<std::pair<float, int>> cases = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                                                      {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (auto [v, want] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(v), want) << v;
        EXPECT_EQ(Mathf::Round(v), static_cast<float>(want)) << v;
    }
}

TEST(Math, SafeTruncateNeverOverflows) {
    // Converting NaN or an out-of-range float to int is undefined in C++, so NaN becomes 0 and
    // large values stop at the ends of int. Ordinary values are cut towards zero, unlike
    // FloorToInt.
    EXPECT_EQ(Mathf::SafeTruncate(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::SafeTruncate(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::SafeTruncate(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::SafeTruncate(-3.7f), -3);
    EXPECT_EQ(Mathf::FloorToInt(-3.2f), -4);
}

TEST(Math, SignedAnglesAreCounterClockwisePositive) {
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 0}), 180.0f, 1e-3);
    // The third vector is the axis that decides the sign: seen along +z, turning from up to right
    // is clockwise and so negative.
    EXPECT_NEAR(Vector3::SignedAngle({0, 1, 0}, {1, 0, 0}, {0, 0, 1}), -90.0f, 1e-4);
    EXPECT_EQ(Vector2::Angle({0, 0}, {1, 0}), 0.0f);
    // The shorter way round is taken, across the 360 wrap: 350 to 10 is +20, not -340.
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4);
    EXPECT_NEAR(Mathf::DeltaAngle(10, 350), -20.0f, 1e-4);
}

TEST(Math, RotateTowardsLimitsAngleAndLength) {
    // Angle and length have separate limits. Of the 90 degree turn 45 are allowed, and the length
    // may grow from 1 by 0.5, although the target's is 2.
    Vector3 r = Vector3::RotateTowards({1, 0, 0}, {0, 2, 0}, 45 * DEG2RAD, 0.5f);
    EXPECT_NEAR(r.magnitude(), 1.5f, 1e-5);
    EXPECT_NEAR(std::atan2(r.y, r.x) * RAD2DEG, 45.0f, 1e-3);
    // Close enough: lands on the target.
    EXPECT_EQ(Vector3::RotateTowards({1, 0, 0}, {0, 1, 0}, PI, 1), Vector3(0, 1, 0));
    // Opposite vectors still turn (in the plane) instead of producing NaN.
    Vector3 o = Vector3::RotateTowards({1, 0, 0}, {-1, 0, 0}, 90 * DEG2RAD, 0);
    // The cross product of opposite vectors is zero and gives no axis to turn about, so this case
    // needs its own choice of axis.
    EXPECT_FALSE(std::isnan(o.x));
    EXPECT_NEAR(o.magnitude(), 1.0f, 1e-5);
}

TEST(Random, SeedRepeatsAndRangesKeepTheirEnds) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[static_cast<size_t>(i)]);

    // The integer range -2 to 3 holds five values, -2 to 2. With 2000 draws, missing one by chance
    // is practically impossible.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);  // exclusive top
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        // Float arguments pick the other overload, whose top end may be returned.
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5);
    }
}

TEST(Time, FixedStepDrivesBothClocksAndScaleOnlyTheScaledOne) {
    Time::Reset();
    Time::fixedStepMode = true;
    Time::fixedStep = 0.02f;
    Time::timeScale = 0;
    for (int i = 0; i < 10; ++i) Time::Advance(5.0);  // measured time is ignored
    EXPECT_EQ(Time::frameCount, 10);
    // At scale 0 the scaled clock stands still while ten steps of 0.02 s bring the unscaled and
    // real clocks to 0.2.
    EXPECT_EQ(Time::time, 0.0);
    EXPECT_NEAR(Time::unscaledTime, 0.2, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup, 0.2, 1e-6);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    Time::timeScale = 0.5f;
    Time::Advance(0);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.01f);
    Time::fixedStepMode = false;
    // With the scale back at 1, deltaTime can be compared directly with the cap.
    Time::timeScale = 1;
    Time::Advance(10.0);  // a hitch counts as at most a third of a second
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
    Time::Reset();
}
