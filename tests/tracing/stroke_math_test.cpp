#include "tracing/stroke_math.h"

#include <gtest/gtest.h>

#include <vector>

namespace ABC::Tracing {
namespace {

constexpr float EPS = 1e-3f;

// Measured angle (no offset) at the four cardinal points, for every fill origin and direction.
struct CardinalCase {
    RadialOrigin origin;
    bool clockwise;
    float atBottom, atRight, atTop, atLeft;
};

// Readable test names in ctest: origin and direction.
void PrintTo(const CardinalCase& c, std::ostream* os) {
    static const char* names[] = {"bottom", "right", "top", "left"};
    *os << names[static_cast<int>(c.origin)] << (c.clockwise ? " clockwise" : " counter-clockwise");
}

class StrokeMathRadialCardinal : public ::testing::TestWithParam<CardinalCase> {};

TEST_P(StrokeMathRadialCardinal, ReadsDegreesTravelledFromTheOrigin) {
    const CardinalCase c = GetParam();
    const Point2 centre{2.0f, -1.0f};
    const float r = 0.5f;
    EXPECT_NEAR(RadialAngle({centre.x, centre.y - r}, centre, c.clockwise, c.origin, 0), c.atBottom, EPS);
    EXPECT_NEAR(RadialAngle({centre.x + r, centre.y}, centre, c.clockwise, c.origin, 0), c.atRight, EPS);
    EXPECT_NEAR(RadialAngle({centre.x, centre.y + r}, centre, c.clockwise, c.origin, 0), c.atTop, EPS);
    EXPECT_NEAR(RadialAngle({centre.x - r, centre.y}, centre, c.clockwise, c.origin, 0), c.atLeft, EPS);
}

INSTANTIATE_TEST_SUITE_P(AllOrigins, StrokeMathRadialCardinal,
                         ::testing::Values(CardinalCase{RadialOrigin::Bottom, true, 0, 270, 180, 90},
                                           CardinalCase{RadialOrigin::Bottom, false, 0, 90, 180, 270},
                                           CardinalCase{RadialOrigin::Right, true, 90, 0, 270, 180},
                                           CardinalCase{RadialOrigin::Right, false, 270, 0, 90, 180},
                                           CardinalCase{RadialOrigin::Top, true, 180, 90, 0, 270},
                                           CardinalCase{RadialOrigin::Top, false, 180, 270, 0, 90},
                                           CardinalCase{RadialOrigin::Left, true, 270, 180, 90, 0},
                                           CardinalCase{RadialOrigin::Left, false, 90, 180, 270, 0}));

TEST(StrokeMathRadial, OffsetIsSubtractedAfterTheClamp) {
    // Origin right, counter-clockwise, start at 2 o'clock (30° past the origin).
    const Point2 c{0, 0};
    EXPECT_NEAR(RadialAngle({0.866f, 0.5f}, c, false, RadialOrigin::Right, 30), 0, EPS);
    EXPECT_NEAR(RadialAngle({0, 1}, c, false, RadialOrigin::Right, 30), 60, EPS);
    // Between the origin and the start the angle is negative: no fill there.
    EXPECT_NEAR(RadialAngle({1, 0.0f}, c, false, RadialOrigin::Right, 30), -30, EPS);
    // Just before the origin the angle is near the full turn.
    EXPECT_NEAR(RadialAngle({1, -0.01f}, c, false, RadialOrigin::Right, 30), 359.43f - 30, 0.01f);
}

// Runs a sequence of angles through the quarter rule; nullopt entries are steps that set fill 0.
std::vector<std::optional<float>> RunSteps(const std::vector<float>& angles, bool restriction, float& quarter) {
    std::vector<std::optional<float>> out;
    for (float a : angles) out.push_back(RadialStep(a, quarter, restriction));
    return out;
}

TEST(StrokeMathQuarter, JumpingToThreeQuartersGivesNoFillUntilBackInRange) {
    float quarter = TARGET_QUARTER_START;
    auto steps = RunSteps({0, 270, 300, 20}, true, quarter);
    ASSERT_TRUE(steps[0].has_value());
    EXPECT_FLOAT_EQ(*steps[0], 0);
    EXPECT_FALSE(steps[1].has_value());
    EXPECT_FALSE(steps[2].has_value());
    ASSERT_TRUE(steps[3].has_value());
    EXPECT_NEAR(*steps[3], 20.0f / 360, EPS);
    EXPECT_FLOAT_EQ(quarter, 90);
}

TEST(StrokeMathQuarter, TracingAroundInOrderFillsToTheEnd) {
    float quarter = TARGET_QUARTER_START;
    std::vector<float> angles;
    for (int a = 0; a <= 360; a += 6) angles.push_back(static_cast<float>(a));
    auto steps = RunSteps(angles, true, quarter);
    for (size_t i = 0; i < steps.size(); ++i) ASSERT_TRUE(steps[i].has_value()) << "angle " << angles[i];
    EXPECT_FLOAT_EQ(*steps.back(), 1.0f);
    EXPECT_FLOAT_EQ(quarter, 360);
}

TEST(StrokeMathQuarter, BoundGrowsAtHalfAndFallsBackBelow45) {
    struct Case {
        std::vector<float> angles;
        float quarterAfter;
    };
    const std::vector<Case> cases = {
        {{44}, 90},             // below half of 90: unchanged
        {{45}, 180},            // half of the bound: one more quarter
        {{50, 100}, 270},       // 100 >= 90: grows again
        {{50, 100, 140}, 360},  // 140 >= 135
        {{50, 100, 30}, 90},    // back below 45: one quarter again
        {{50, 100, 140, 200, 300, 350}, 360},  // never above 360
    };
    for (const Case& c : cases) {
        float quarter = TARGET_QUARTER_START;
        RunSteps(c.angles, true, quarter);
        EXPECT_FLOAT_EQ(quarter, c.quarterAfter) << "after " << c.angles.size() << " steps ending at "
                                                 << c.angles.back();
    }
    // Leaving the range after a reset: 100 is above the fallen-back bound.
    float quarter = TARGET_QUARTER_START;
    auto steps = RunSteps({50, 100, 30, 100}, true, quarter);
    EXPECT_FALSE(steps.back().has_value());
}

TEST(StrokeMathQuarter, WithoutRestrictionAnyAngleFills) {
    float quarter = TARGET_QUARTER_START;
    auto steps = RunSteps({270, 10, 355, -30}, false, quarter);
    ASSERT_TRUE(steps[0] && steps[1] && steps[2] && steps[3]);
    EXPECT_NEAR(*steps[0], 0.75f, EPS);
    EXPECT_NEAR(*steps[1], 10.0f / 360, EPS);
    EXPECT_NEAR(*steps[2], 355.0f / 360, EPS);
    EXPECT_NEAR(*steps[3], 30.0f / 360, EPS);  // the fill is the angle's magnitude
    EXPECT_FLOAT_EQ(quarter, 90);
}

struct EndsCase {
    float rotationZ, offset;
    ShapeType type;
    bool flip;
    Point2 p1, p2;
};

TEST(StrokeMathLinear, EndPointsFollowRotationTypeAndFlip) {
    const Point2 c{1, 2};
    const float e = 2;
    const std::vector<EndsCase> cases = {
        {90, 90, ShapeType::Vertical, false, {0, 2}, {2, 2}},    // a = 0: left to right
        {0, 90, ShapeType::Vertical, false, {1, 3}, {1, 1}},     // a = -90: top to bottom
        {180, 90, ShapeType::Vertical, false, {1, 1}, {1, 3}},   // bottom to top
        {90, 90, ShapeType::Vertical, true, {2, 2}, {0, 2}},     // flipped: right to left
        {0, 0, ShapeType::Horizontal, false, {1, 1}, {1, 3}},    // a = 0: sin/cos swapped
        {90, 0, ShapeType::Horizontal, false, {0, 2}, {2, 2}},
        {135, 90, ShapeType::Vertical, false, {1 - 0.7071f, 2 - 0.7071f}, {1 + 0.7071f, 2 + 0.7071f}},
    };
    for (const EndsCase& k : cases) {
        const LinearEndPoints ends = LinearEnds(c, k.rotationZ, k.offset, e, k.type, k.flip);
        SCOPED_TRACE(::testing::Message() << "rotation " << k.rotationZ << " offset " << k.offset << " flip "
                                          << k.flip);
        EXPECT_NEAR(ends.p1.x, k.p1.x, EPS);
        EXPECT_NEAR(ends.p1.y, k.p1.y, EPS);
        EXPECT_NEAR(ends.p2.x, k.p2.x, EPS);
        EXPECT_NEAR(ends.p2.y, k.p2.y, EPS);
    }
}

TEST(StrokeMathLinear, ThresholdIsReachedAt85PercentOfTheWay) {
    const Point2 p1{0, 0}, p2{2, 0};
    EXPECT_LT(LinearFill({0.84f * 2, 0}, p1, p2).fill, 0.85f);
    EXPECT_GE(LinearFill({0.851f * 2, 0}, p1, p2).fill, 0.85f);
    // Flipped, the same pointer measures from the other end.
    const LinearEndPoints flipped = LinearEnds({1, 0}, 90, 90, 2, ShapeType::Vertical, true);
    EXPECT_NEAR(LinearFill({0.3f, 0}, flipped.p1, flipped.p2).fill, 0.85f, EPS);
    EXPECT_NEAR(LinearFill({0.3f, 0}, p1, p2).fill, 0.15f, EPS);
}

TEST(StrokeMathLinear, PointerIsClampedPerAxisIntoTheBoundingBox) {
    struct Case {
        Point2 pointer, clamped;
        float fill;
    };
    const Point2 p1{0, 0}, p2{1, 1};
    const std::vector<Case> cases = {
        {{2, 0.5f}, {1, 0.5f}, 1.1180f / 1.4142f},  // beside the box: not projected on the segment
        {{-1, -1}, {0, 0}, 0},
        {{3, 3}, {1, 1}, 1},
        {{0, 1}, {0, 1}, 1 / 1.4142f},               // the far corner of the box, off the segment
    };
    for (const Case& c : cases) {
        const LinearFillResult r = LinearFill(c.pointer, p1, p2);
        EXPECT_NEAR(r.clamped.x, c.clamped.x, EPS);
        EXPECT_NEAR(r.clamped.y, c.clamped.y, EPS);
        EXPECT_NEAR(r.fill, c.fill, EPS);
    }
    // A horizontal stroke has a flat box: any height reads as on the line.
    EXPECT_NEAR(LinearFill({0.5f, 7}, {0, 0}, {1, 0}).fill, 0.5f, EPS);
    // A degenerate stroke never fills (and never divides by zero).
    EXPECT_EQ(LinearFill({1, 1}, {0, 0}, {0, 0}).fill, 0.0f);
}

}  // namespace
}  // namespace ABC::Tracing
