/*
 * Checks the easing curves by sampling EaseValue, with two tables as input. One gives each curve's
 * value at half time, and its endpoints are tested along with it. The other groups curves into
 * families, so that Out can be checked against In, and InOut against both, at points the first
 * table does not cover.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/ease.h"

using tween::Ease;
using tween::EaseValue;

namespace {
struct EaseCase {
    Ease ease;
    float atHalf;  // the published curve's value at t = 0.5
};

// Back and Elastic overshoot, so their midpoints may fall below 0 or above 1. The others follow
// their formula: InQuad gives 0.5 * 0.5 = 0.25.
const std::vector<EaseCase> EASES = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 0.29289322f}, {Ease::OutSine, 0.70710678f}, {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f}, {Ease::OutQuad, 0.75f}, {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f}, {Ease::OutQuart, 0.9375f}, {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f}, {Ease::OutQuint, 0.96875f}, {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f}, {Ease::OutExpo, 0.96875f}, {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 0.13397460f}, {Ease::OutCirc, 0.86602540f}, {Ease::InOutCirc, 0.5f},
    {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f}, {Ease::InOutBack, 0.5f},
    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f},
    {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f}, {Ease::InOutBounce, 0.5f},
};

// (In, Out, InOut) of each family.
struct Family {
    Ease in, out, inOut;
    bool halvesAreInAndOut;  // Back and Elastic use their own constants for InOut
};
// Linear is absent because it has no In and Out pair.
const std::vector<Family> FAMILIES = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};
}  // namespace

TEST(TweenEaseTest, EveryCurveRunsFromZeroToOneThroughItsPublishedMidpoint) {
    // A curve added to the enum without a row here fails at once instead of going untested.
    ASSERT_EQ(EASES.size(), static_cast<size_t>(tween::EASE_COUNT));
    for (const EaseCase& c : EASES) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5);
    }
}

TEST(TweenEaseTest, OutMirrorsInAndInOutJoinsTheHalves) {
    for (const Family& f : FAMILIES) {
        SCOPED_TRACE(static_cast<int>(f.in));
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // Out is In turned by half a turn: for Quad at t = 0.3, 1 - 0.7 * 0.7 = 0.51.
            EXPECT_NEAR(EaseValue(f.out, t), 1 - EaseValue(f.in, 1 - t), 1e-5) << "t=" << t;
            if (!f.halvesAreInAndOut) continue;
            // The first half runs In at double speed and half height, the second does the same
            // with Out. InOutQuad gives 0.6 * 0.6 / 2 = 0.18 at 0.3, and 0.5 + 0.64 / 2 = 0.82 at
            // 0.7.
            const float expected = t < 0.5f ? EaseValue(f.in, 2 * t) / 2 : 0.5f + EaseValue(f.out, 2 * t - 1) / 2;
            EXPECT_NEAR(EaseValue(f.inOut, t), expected, 1e-5) << "t=" << t;
        }
    }
}
