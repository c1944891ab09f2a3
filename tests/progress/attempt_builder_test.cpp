// One attempt built from finger positions in the shape's own units, without a scene: where a touch lies on a
// stroke, which way a move goes along it, and how the path is thinned so that a replay keeps the child's pace.
#include <gtest/gtest.h>

#include <cmath>

#include "progress/attempt_builder.h"

namespace {

using ABC::Tracing::Point2;
using ABC::Tracing::StrokeKind;
using ABC::Tracing::StrokeRecord;
using progress::AttemptBuilder;
using progress::AttemptOutcome;
using progress::StartPlace;

// Goes through a StrokeRecord and ConvertStroke instead of filling the parameters by hand, so the
// tests work on converted geometry.
ABC::Tracing::StrokeParams Line(Point2 from, Point2 to) {
    StrokeRecord r;
    r.kind = StrokeKind::Linear;
    r.from = from;
    r.to = to;
    return ABC::Tracing::ConvertStroke(r);
}

// Angles are in degrees, with 90 at the top of the circle; a positive sweep runs anticlockwise and
// a negative one clockwise.
ABC::Tracing::StrokeParams Arc(Point2 centre, float radius, float start, float sweep) {
    StrokeRecord r;
    r.kind = StrokeKind::Radial;
    r.center = centre;
    r.radius = radius;
    r.start = start;
    r.sweep = sweep;
    return ABC::Tracing::ConvertStroke(r);
}

// The two expectations are independent: a touch beside the track has the place OnTrack, which here
// means near neither end, while onTrack is false because it lies 0.2 away from the line.
struct Touch {
    const char* name;
    Point2 at;
    StartPlace place;
    bool onTrack;
};

class StrokeRecorderTouch : public ::testing::TestWithParam<Touch> {};

// A stroke from the top (0.5, 1) straight down to (0.5, 0).
TEST_P(StrokeRecorderTouch, LiesWhereItWasMade) {
    const auto stroke = Line({0.5f, 1}, {0.5f, 0});
    EXPECT_EQ(progress::StartPlaceOf(stroke, GetParam().at), GetParam().place);
    EXPECT_EQ(progress::IsOnTrack(stroke, GetParam().at), GetParam().onTrack);
}

INSTANTIATE_TEST_SUITE_P(StrokeRecorder, StrokeRecorderTouch,
                         ::testing::Values(Touch{"on_the_start_marker", {0.55f, 0.95f}, StartPlace::AtStart, true},
                                           Touch{"right_at_the_end", {0.5f, 0}, StartPlace::AtEnd, true},
                                           Touch{"near_the_end", {0.45f, 0.15f}, StartPlace::AtEnd, true},
                                           Touch{"half_way", {0.5f, 0.5f}, StartPlace::OnTrack, true},
                                           Touch{"beside_the_track", {0.7f, 0.5f}, StartPlace::OnTrack, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrokeRecorderAlong, FollowsTheDrawingDirectionOfLinesAndArcsBothWays) {
    const auto down = Line({0.5f, 1}, {0.5f, 0});
    // The stroke is drawn downwards, so y falling from 0.8 to 0.7 counts as +0.1 and the way back
    // as -0.1.
    EXPECT_NEAR(progress::AlongTrack(down, {0.5f, 0.8f}, {0.5f, 0.7f}), 0.1f, 1e-5);
    EXPECT_NEAR(progress::AlongTrack(down, {0.5f, 0.7f}, {0.5f, 0.8f}), -0.1f, 1e-5);
    // Anticlockwise from the top of a circle round (0, 0): moving left at the top is forwards.
    const auto anticlockwise = Arc({0, 0}, 0.5f, 90, 360);
    // The move is 0.05 long and almost along the tangent; the bound of 0.04 leaves room for the
    // curve.
    EXPECT_GT(progress::AlongTrack(anticlockwise, {0, 0.5f}, {-0.05f, 0.5f}), 0.04f);
    const auto clockwise = Arc({0, 0}, 0.5f, 90, -180);
    EXPECT_LT(progress::AlongTrack(clockwise, {0, 0.5f}, {-0.05f, 0.5f}), -0.04f);
    // A clockwise arc from the top passes the rightmost point (0.5, 0) on its way down, so moving
    // down there is forwards.
    EXPECT_GT(progress::AlongTrack(clockwise, {0.5f, 0}, {0.5f, -0.05f}), 0.04f);
}

TEST(StrokeRecorderPath, KeepsAFewPointsPer10MillisecondsWhateverTheFrameRate) {
    const auto stroke = Line({0.5f, 1}, {0.5f, 0});
    AttemptBuilder builder(stroke, {}, {0.5f, 1});
    const int frames = 1000;  // one second at 1000 frames a second
    // One move per millisecond, with y going evenly from 1 to 0.1.
    for (int i = 1; i <= frames; ++i) builder.Moved(i / 1000.0f, {0.5f, 1 - 0.9f * i / frames});
    const auto attempt = builder.Finish(1.0f, {0.5f, 0.1f}, AttemptOutcome::Drained);
    // The lower bound guards against thinning too much: 250 points over one second still leave
    // about 4 ms between them on average.
    ASSERT_GE(attempt.path.size(), 250u);
    // Any point and the fourth after it must lie 10 ms apart, less a little for float rounding.
    // Writing i + 4 on the left avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 4 < attempt.path.size(); ++i)
        EXPECT_GE(attempt.path[i + 4].t - attempt.path[i].t, 0.01f - 1e-4f) << "more than 4 points in 10 ms at " << i;
    EXPECT_FLOAT_EQ(attempt.path.back().t, 1.0f);
    EXPECT_FLOAT_EQ(attempt.path.back().y, 0.1f);
}

TEST(StrokeRecorderPath, AFingerAtRestKeepsWhereItStoppedAndWhenItMovedOn) {
    const auto stroke = Line({0.5f, 1}, {0.5f, 0});
    AttemptBuilder builder(stroke, {}, {0.5f, 1});
    builder.Moved(0.1f, {0.5f, 0.9f});
    for (int i = 1; i <= 300; ++i) builder.Moved(0.1f + i / 60.0f, {0.5f, 0.9f});  // five seconds still
    builder.Moved(5.2f, {0.5f, 0.8f});
    const auto attempt = builder.Finish(5.2f, {0.5f, 0.8f}, AttemptOutcome::Drained);
    // The four points are the start, the arrival at 0.9, the last moment of rest and the move to
    // 0.8. Without the third, a replay would creep from 0.9 to 0.8 over five seconds instead of
    // waiting. Finish repeats the last time and place, which adds no fifth point.
    ASSERT_EQ(attempt.path.size(), 4u);
    EXPECT_FLOAT_EQ(attempt.path[1].t, 0.1f);
    // 0.1 plus 300 frames at 60 a second gives 5.1.
    EXPECT_NEAR(attempt.path[2].t, 5.1f, 1e-4);  // still at 0.9 until the finger moved on
    EXPECT_FLOAT_EQ(attempt.path[2].y, 0.9f);
    EXPECT_FLOAT_EQ(attempt.path[3].y, 0.8f);
    EXPECT_FLOAT_EQ(attempt.seconds, 5.2f);
}

TEST(StrokeRecorderPath, ALongScribbleStopsAtTheCapButTheAttemptEndsOnTime) {
    const auto stroke = Line({0.5f, 1}, {0.5f, 0});
    AttemptBuilder builder(stroke, {}, {0.5f, 1});
    const int frames = 60 * 120;  // two minutes of wiggling at 60 frames a second
    // x flips between 0.5 and 0.52, so no two moves in a row are equal and the 7200 of them cannot
    // shrink as a resting finger's do.
    for (int i = 1; i <= frames; ++i) builder.Moved(i / 60.0f, {0.5f + 0.02f * (i % 2), 0.5f});
    const auto attempt = builder.Finish(120.5f, {0.5f, 0.5f}, AttemptOutcome::Drained);
    // The closing point counts towards the cap: the size is exactly the maximum although the last
    // entry carries the finishing time, half a second after the last move.
    EXPECT_EQ(attempt.path.size(), progress::MAX_PATH_POINTS);
    EXPECT_FLOAT_EQ(attempt.path.back().t, 120.5f);
    EXPECT_FLOAT_EQ(attempt.seconds, 120.5f);
}

TEST(StrokeRecorderWrongWay, NeedsBackwardsMovementOnTheTrackAndNoFill) {
    const auto down = Line({0.5f, 1}, {0.5f, 0});
    struct Case {
        const char* name;
        Point2 from, to;
        float fill;
        bool wrongWay;
    };
    // The first case meets every condition, and each of the others breaks one: too short a way
    // back (0.05 against 0.6), a fill, the right direction, or a path 0.2 beside the line.
    for (const Case c : {Case{"back_up_unfilled", {0.5f, 0}, {0.5f, 0.6f}, 0, true},
                         Case{"back_up_a_little", {0.5f, 0}, {0.5f, 0.05f}, 0, false},
                         Case{"back_up_after_a_fill", {0.5f, 0}, {0.5f, 0.6f}, 0.3f, false},
                         Case{"down_unfilled", {0.5f, 1}, {0.5f, 0.4f}, 0, false},
                         Case{"up_beside_the_track", {0.7f, 0}, {0.7f, 0.6f}, 0, false}}) {
        SCOPED_TRACE(c.name);
        AttemptBuilder builder(down, {}, c.from);
        // The fill is reported before any movement, so the whole way back happens on a stroke that
        // is already partly filled.
        if (c.fill > 0) builder.Filled(c.fill);
        const int steps = 20;
        Point2 at = c.from;
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / steps;
            // The way is split into 20 even steps, as a finger would deliver it: 0.6 becomes moves
            // of 0.03 each.
            at = {c.from.x + (c.to.x - c.from.x) * k, c.from.y + (c.to.y - c.from.y) * k};
            builder.Moved(i / 60.0f, at);
        }
        EXPECT_EQ(builder.Finish(steps / 60.0f, at, AttemptOutcome::Drained).wrongWay, c.wrongWay);
    }
}

}  // namespace
