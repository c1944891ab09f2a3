/*
 * Checks the arithmetic that turns stroke records, lines and arcs in box coordinates, into the
 * parameters used for tracing: position, rotation, fill origin, completion threshold and body
 * colliders. Most tests convert a record and then feed the result back through the functions that
 * read it, such as LinearEnds, RadialAngle and PointOnStroke, so both directions must agree on the
 * same conventions. Others sample points on and beside an arc to see that the colliders match the
 * track. The last ones cover thresholds where strokes join, scaling from box to world, and the
 * placing of compound members.
 */
#include "tracing/stroke_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace ABC::Tracing {
namespace {

// Absolute tolerance, used alike for box lengths, degrees and world units, so it is relatively
// much stricter on the large numbers.
constexpr float EPS = 1e-3f;

// A stroke with badge = false shows no number of its own; the threshold test uses it for strokes
// that carry on from the previous one.
StrokeRecord Line(Point2 from, Point2 to, bool badge = true) {
    StrokeRecord s;
    s.kind = StrokeKind::Linear;
    s.from = from;
    s.to = to;
    s.badge = badge;
    return s;
}

// Angles are in degrees, counted counter-clockwise from the positive x axis, so 90 is the top. A
// negative sweep runs clockwise.
StrokeRecord Arc(Point2 centre, float radius, float start, float sweep) {
    StrokeRecord s;
    s.kind = StrokeKind::Radial;
    s.center = centre;
    s.radius = radius;
    s.start = start;
    s.sweep = sweep;
    return s;
}

// The checks fail on lines inside this helper, so the label and the caller's trace are what tell
// which point and which case went wrong.
void ExpectNear(Point2 actual, Point2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, EPS) << what;
    EXPECT_NEAR(actual.y, expected.y, EPS) << what;
}

TEST(StrokeGeometryLinear, PathEndsAreTheRecordEndsInEveryDirection) {
    const Point2 from{0.3f, 0.4f};
    // Eight directions, 45 degrees apart, cover the axes and the diagonals, where a wrong sign or
    // quadrant in the rotation would show.
    for (int deg = -180; deg < 180; deg += 45) {
        const float a = static_cast<float>(deg) * DEG_TO_RAD;
        const Point2 to{from.x + 0.6f * std::cos(a), from.y + 0.6f * std::sin(a)};
        const StrokeParams p = ConvertStroke(Line(from, to));
        SCOPED_TRACE(::testing::Message() << "direction " << deg);
        EXPECT_EQ(p.fillMethod, FillMethod::Linear);
        EXPECT_EQ(p.type, ShapeType::Vertical);
        EXPECT_FLOAT_EQ(p.offset, 90);
        EXPECT_FALSE(p.flip);
        EXPECT_NEAR(p.extent, 0.6f, EPS);
        const LinearEndPoints ends = LinearEnds(p.position, p.rotationZ, p.offset, p.extent, p.type, p.flip);
        ExpectNear(ends.p1, from, "P1");
        ExpectNear(ends.p2, to, "P2");
        // The fill image fills from the top of the rotated rectangle: that must be the `from` end.
        ASSERT_EQ(p.verticalOrigin, VerticalOrigin::Top);
        // Turning the up vector by r gives (-sin r, cos r), and half the extent along it from the
        // centre is the top edge. For direction -90 the stroke runs from (0.3, 0.4) down to (0.3,
        // -0.2): the centre is (0.3, 0.1), the rotation 0 and the top (0.3, 0.4), which is the
        // from end.
        const float r = p.rotationZ * DEG_TO_RAD;
        ExpectNear({p.position.x - std::sin(r) * p.extent / 2, p.position.y + std::cos(r) * p.extent / 2}, from,
                   "rectangle top");
        // The rotation is kept within one turn, from -180 to 180 degrees, whatever the direction.
        EXPECT_GT(p.rotationZ, -180.0f - EPS);
        EXPECT_LE(p.rotationZ, 180.0f + EPS);
    }
}

TEST(StrokeGeometryRadial, OriginIsTheQuarterAtOrJustBeforeTheStart) {
    // The offset is the angle from the origin to the start, measured in the direction of the
    // sweep. An arc fits when offset plus sweep stays within 360 degrees: start 30 with sweep 300
    // uses 330, while start 45 with sweep 350 would need 395.
    struct Case {
        float start, sweep, leadIn;
        RadialOrigin origin;
        bool clockwise;
        float offset;
        bool fits;
    };
    const std::vector<Case> cases = {
        {30, 300, 0, RadialOrigin::Right, false, 30, true},    // c: 2 o'clock to 4 o'clock
        {90, 360, 0, RadialOrigin::Top, false, 0, true},       // o: all round from the top
        {150, -300, 0, RadialOrigin::Left, true, 30, true},    // b's bowl, clockwise
        {0, -165, 0, RadialOrigin::Right, true, 0, true},      // a hook
        {180, 180, 0, RadialOrigin::Left, false, 0, true},     // the bottom of u
        {-90, -90, 0, RadialOrigin::Bottom, true, 0, true},
        {200, 100, 0, RadialOrigin::Left, false, 20, true},
        {-20, -100, 0, RadialOrigin::Right, true, 20, true},
        {-120, -100, 0, RadialOrigin::Bottom, true, 30, true},
        {89.995f, 270, 0, RadialOrigin::Top, false, 0, true},  // rounding just short of a quarter snaps onto it
        {45, 350, 0, RadialOrigin::Right, false, 45, false},   // would wrap inside the arc
        {30, 360, 0, RadialOrigin::Right, false, 30, false},   // a full turn must start on a quarter
        // Taken without lifting: an origin closer behind the start than the lead-in moves back a quarter...
        {90, -180, 23, RadialOrigin::Left, true, 90, true},
        {0, 90, 23, RadialOrigin::Bottom, false, 90, true},
        {10, 90, 23, RadialOrigin::Bottom, false, 100, true},
        // ...unless the arc would then cross it, or the offset is already larger.
        {90, -300, 23, RadialOrigin::Top, true, 0, true},
        {40, 280, 23, RadialOrigin::Right, false, 40, true},
    };
    // With a lead-in of 23, start 10 and sweep 90, the origin Right is only 10 behind the start,
    // so it moves back to Bottom and the offset becomes 100. Start 90 with sweep -300 cannot move,
    // because 90 + 300 exceeds a full turn. Start 40 is already 40 past its origin, more than 23,
    // and stays.
    for (const Case& c : cases) {
        const RadialFillSetup s = ChooseRadialFill(c.start, c.sweep, c.leadIn);
        SCOPED_TRACE(::testing::Message() << "start " << c.start << " sweep " << c.sweep << " lead-in " << c.leadIn);
        EXPECT_EQ(s.origin, c.origin);
        EXPECT_EQ(s.clockwise, c.clockwise);
        EXPECT_NEAR(s.radialAngleOffset, c.offset, EPS);
        EXPECT_EQ(s.fits, c.fits);
    }
}

TEST(StrokeGeometryRadial, StartReadsZeroEndReadsTheSweepAndTheFillImageTurnsOntoTheStart) {
    const std::vector<StrokeRecord> arcs = {Arc({0.35f, 0.25f}, 0.25f, 30, 300), Arc({0.35f, 0.25f}, 0.25f, 150, -300),
                                            Arc({0.4f, 0.3f}, 0.3f, 180, 180), Arc({0.6f, 0.5f}, 0.5f, 90, 360),
                                            Arc({0.3f, 0.1f}, 0.13f, 112.6f, -257.6f)};
    for (const StrokeRecord& arc : arcs) {
        const StrokeParams p = ConvertStroke(arc);
        SCOPED_TRACE(::testing::Message() << "start " << arc.start << " sweep " << arc.sweep);
        EXPECT_EQ(p.fillMethod, FillMethod::Radial);
        EXPECT_FLOAT_EQ(p.rotationZ, 0);
        EXPECT_TRUE(p.quarterRestriction);
        // Just past the start and just before the end, so the closed circle does not read the wrap.
        const float near = 0.5f;
        // Gives the half degree the sign of the sweep, so both sample points lie inside the arc
        // whichever way it is drawn.
        const float dir = arc.sweep < 0 ? -1.0f : 1.0f;
        auto at = [&](float deg) {
            return Point2{arc.center.x + arc.radius * std::cos(deg * DEG_TO_RAD),
                          arc.center.y + arc.radius * std::sin(deg * DEG_TO_RAD)};
        };
        // The reading grows along the stroke in either direction. For start 150 and sweep -300 the
        // first point, at 149.5 degrees, reads 0.5 and the last, at -149.5, reads 299.5.
        EXPECT_NEAR(RadialAngle(at(arc.start + dir * near), p.position, p.clockwise, p.radialOrigin,
                                p.radialAngleOffset),
                    near, 0.01f);
        EXPECT_NEAR(RadialAngle(at(arc.start + arc.sweep - dir * near), p.position, p.clockwise, p.radialOrigin,
                                p.radialAngleOffset),
                    std::fabs(arc.sweep) - near, 0.01f);
        // The threshold of an arc is a share of the full circle, not of the arc: a sweep of 300
        // completes at 0.85 * 300 / 360, about 0.708.
        EXPECT_NEAR(p.completeOffset, 0.85f * std::fabs(arc.sweep) / 360, EPS);
        // Origin direction turned by the image rotation points at the start.
        static const float ORIGIN_DEG[] = {270, 0, 90, 180};
        // For start 150 clockwise the origin is Left at 180 degrees and the image turns by -30,
        // which lands on 150. The rotation carries the sign of the direction, the angle offset
        // only its size.
        const float turned = ORIGIN_DEG[static_cast<int>(p.radialOrigin)] + p.fillRotationZ;
        ExpectNear(at(turned), arc.StartPoint(), "fill start");
        EXPECT_NEAR(std::fabs(p.fillRotationZ), p.radialAngleOffset, EPS);
        ExpectNear(PointOnStroke(p, 1), arc.EndPoint(), "end");
    }
}

// Walks the arc in 200 steps of 1.4 degrees and tries the centre line and 0.07 to either side, so
// a gap between neighbouring colliders shows up as a point that none of them contains.
TEST(StrokeGeometryRadial, CollidersCoverTheWholeArc) {
    const StrokeParams p = ConvertStroke(Arc({0, 0}, 0.5f, 40, 280));
    for (int i = 0; i <= 200; ++i) {
        const Point2 q = PointOnStroke(p, static_cast<float>(i) / 200);
        for (float dr : {-0.07f, 0.0f, 0.07f}) {
            const float len = std::hypot(q.x, q.y);
            // Scales the point along its radius, which works without an angle because this arc is
            // centred on the origin.
            const Point2 off{q.x * (len + dr) / len, q.y * (len + dr) / len};
            bool hit = false;
            for (const BodyCollider& c : p.colliders) hit = hit || c.Contains(off);
            ASSERT_TRUE(hit) << "gap at t=" << i / 200.0 << " dr=" << dr;
        }
    }
    // ...and nothing of the open part of the circle.
    for (const BodyCollider& c : p.colliders) EXPECT_FALSE(c.Contains({0.5f, 0}));
}

// What holds a curved stroke is what the child sees: a finger anywhere on the drawn track, even at 99 % of the
// half-width off the centre line between two collider joints, is on the body; one clearly off the track is not.
TEST(StrokeGeometryRadial, TheBodyIsTheDrawnTrackOnBothSidesAllAlong) {
    const float half = TRACK_THICKNESS / 2;
    // The radii run from 0.13 up to MAX_RADIUS and the sweeps go both ways, since the number of
    // collider pieces depends on radius and sweep and the fit has to hold for each of these.
    const std::vector<StrokeRecord> arcs = {
        Arc({0.3f, 0.1f}, 0.13f, 112.6f, -257.6f), Arc({0.35f, 0.25f}, 0.25f, 30, 300),
        Arc({0.6f, 0.5f}, 0.5f, 90, 360), Arc({0.8f, 0.3f}, 0.76f, 180, -180), Arc({1.5f, 0.3f}, MAX_RADIUS, 90, 360)};
    for (const StrokeRecord& arc : arcs) {
        const StrokeParams p = ConvertStroke(arc);
        SCOPED_TRACE(::testing::Message() << "radius " << arc.radius << " sweep " << arc.sweep);
        // The pieces form the body together, so one containing the point is enough.
        auto held = [&](float t, float off) {
            const float a = (arc.start + arc.sweep * t) * DEG_TO_RAD;
            const Point2 q{arc.center.x + (arc.radius + off) * std::cos(a),
                           arc.center.y + (arc.radius + off) * std::sin(a)};
            for (const BodyCollider& c : p.colliders)
                if (c.Contains(q)) return true;
            return false;
        };
        constexpr int SAMPLES = 1440;
        for (int i = 0; i <= SAMPLES; ++i) {
            const float t = static_cast<float>(i) / SAMPLES;
            for (float side : {-1.0f, 1.0f}) {
                // The two factors leave a narrow band for the edge: a body that falls short by
                // more than 1 % of the half-width, or reaches 10 % beyond it, fails. Both sides
                // are tried because a body displaced towards the centre would lose the outer edge
                // first.
                ASSERT_TRUE(held(t, side * 0.99f * half)) << "dropped at t=" << t << " side " << side;
                ASSERT_FALSE(held(t, side * 1.1f * half)) << "held off the track at t=" << t << " side " << side;
            }
        }
        // ColliderCount predicts the number from the record alone and must stay in step with what
        // ConvertStroke really builds.
        EXPECT_EQ(p.colliders.size(), static_cast<size_t>(ColliderCount(arc)));
    }
}

// NaN, infinity and absurd sizes never reach an integer conversion, and never make an unbounded body.
TEST(StrokeGeometryRadial, NumbersBeyondAnyShapeGiveABoundedBody) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (float bad : {inf, -inf, nan, 1e30f, -1e30f}) {
        SCOPED_TRACE(::testing::Message() << "value " << bad);
        // 1e30 is absurd but finite, so nothing is asked about whether it fits; it only has to
        // respect the limits on the number of pieces below.
        if (!std::isfinite(bad)) {
            EXPECT_FALSE(ChooseRadialFill(bad, 90).fits);
            EXPECT_FALSE(ChooseRadialFill(0, bad).fits);
        }
        EXPECT_LE(ArcPieceCount(bad, 360), ARC_MAX_PIECES);
        EXPECT_GE(ArcPieceCount(bad, 360), 1);
        EXPECT_LE(ArcPieceCount(0.3f, bad), ARC_MAX_PIECES);
        // The bad number takes the place of the radius, the start and the sweep in turn, with the
        // other values ordinary.
        for (const StrokeRecord& arc :
             {Arc({0, 0}, bad, 90, 360), Arc({0, 0}, 0.3f, bad, 90), Arc({0, 0}, 0.3f, 90, bad)})
            EXPECT_LE(ConvertStroke(arc).colliders.size(), static_cast<size_t>(ARC_MAX_PIECES));
    }
    // Within the loader's limits an arc needs far fewer.
    EXPECT_LT(ArcPieceCount(MAX_RADIUS, 360), 100);
}

TEST(StrokeGeometryShape, ThresholdIsRaisedOnlyWhereTheNextStrokeStartsAtTheEnd) {
    ShapeRecord shape;
    shape.name = "x-test";
    shape.width = 1;
    // Stroke 1 ends at (0, 0), where stroke 2 begins. Stroke 2 ends at (0.5, 0), but stroke 3
    // begins at (0.5, 1). The arc begins at its top, (0.5, 0), and ends at (0.5, -0.5), where
    // stroke 5 begins.
    shape.strokes = {Line({0, 1}, {0, 0}), Line({0, 0}, {0.5f, 0}, false), Line({0.5f, 1}, {0.5f, 0}),
                     Arc({0.5f, -0.25f}, 0.25f, 90, -180), Line({0.5f, -0.5f}, {0.2f, -0.5f}, false)};
    const std::vector<StrokeParams> p = ConvertShape(shape);
    ASSERT_EQ(p.size(), 5u);
    // The margin is a length, so it is divided by the stroke's length, 1 here, to become a
    // fraction of the stroke.
    EXPECT_NEAR(p[0].completeOffset, 1 - CHAIN_MARGIN / 1.0f, EPS);  // joins stroke 2
    EXPECT_NEAR(p[1].completeOffset, 0.85f, EPS);                    // next one starts elsewhere
    EXPECT_NEAR(p[2].completeOffset, 1 - CHAIN_MARGIN / 1.0f, EPS);  // the arc starts at its end
    // Dividing the margin by the radius gives radians, which are then turned into degrees. A half
    // circle read to its very end is 180 / 360 = 0.5, so the raised threshold lies just under 0.5
    // instead of the usual 0.425.
    const float arcMargin = CHAIN_MARGIN / 0.25f * RAD_TO_DEG;
    EXPECT_NEAR(p[3].completeOffset, (180 - arcMargin) / 360, EPS);
    EXPECT_NEAR(p[4].completeOffset, 0.85f, EPS);                    // last stroke
}

// A point is scaled by 200 and then moved by (100, 50): (0.1, 1) becomes (120, 250) and (0.4, 0.2)
// becomes (180, 90). The completion threshold is a fraction and the scale is the same on both
// axes, so threshold and rotation must come through unchanged.
TEST(StrokeGeometryMapping, BoxToWorldScalesLengthsAndKeepsAngles) {
    const BoxToWorld map{{100, 50}, 200};
    const StrokeParams box = ConvertStroke(Line({0.1f, 1}, {0.4f, 0.2f}));
    const StrokeParams world = map.Map(box);
    const LinearEndPoints ends =
        LinearEnds(world.position, world.rotationZ, world.offset, world.extent, world.type, world.flip);
    ExpectNear(ends.p1, {120, 250}, "P1");
    ExpectNear(ends.p2, {180, 90}, "P2");
    EXPECT_FLOAT_EQ(world.rotationZ, box.rotationZ);
    EXPECT_FLOAT_EQ(world.completeOffset, box.completeOffset);
    EXPECT_NEAR(world.thickness, TRACK_THICKNESS * 200, EPS);
    EXPECT_NEAR(world.startMarkerRadius, START_MARKER_RADIUS * 200, EPS);
    ASSERT_EQ(world.colliders.size(), 1u);
    // (150, 170) is the middle of the mapped line, while (150, 250) lies about 28 units to the
    // side of it.
    EXPECT_TRUE(world.colliders[0].Contains({150, 170}));
    EXPECT_FALSE(world.colliders[0].Contains({150, 250}));
}

// Each offset is the previous offset plus that member's width and the gap: 0 + 0.4 + 0.1 = 0.5,
// then 0.5 + 0.8 + 0.1 = 1.4. The total, 1.4 + 0.2 = 1.6, has no gap after the last member, and an
// empty list gives 0 rather than a negative width.
TEST(StrokeGeometryLayout, MembersSitLeftToRightWithAGap) {
    const std::vector<float> widths = {0.4f, 0.8f, 0.2f};
    const CompoundLayout layout = LayoutCompound(widths, 0.1f);
    ASSERT_EQ(layout.offsets.size(), 3u);
    EXPECT_NEAR(layout.offsets[0], 0, EPS);
    EXPECT_NEAR(layout.offsets[1], 0.5f, EPS);
    EXPECT_NEAR(layout.offsets[2], 1.4f, EPS);
    EXPECT_NEAR(layout.width, 1.6f, EPS);
    EXPECT_NEAR(LayoutCompound({}).width, 0, EPS);
}

}  // namespace
}  // namespace ABC::Tracing
