#pragma once
// Fill math of one stroke: how a pointer position becomes a fill amount. Pure functions on plain values, no
// engine state, so the tracing controller, the shape builder and the content tests all share one definition.
// Angles are in degrees; positions in whatever unit the caller uses for both pointer and stroke (world units in
// the game, box units in the content tests).
#include <optional>

namespace ABC::Tracing {

struct Point2 {
    float x = 0, y = 0;
    constexpr bool operator==(const Point2&) const = default;
};

constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float RAD_TO_DEG = 57.29578f;

float Distance(Point2 a, Point2 b);

// How pointer movement becomes fill on a stroke.
enum class FillMethod : int { Radial = 0, Linear = 1, Point = 2 };
// Which side of a linear stroke's rectangle is its extent: width or height.
enum class ShapeType : int { Horizontal = 0, Vertical = 1 };
// Where a 360° radial fill begins.
enum class RadialOrigin : int { Bottom = 0, Right = 1, Top = 2, Left = 3 };
// Where a vertical fill begins.
enum class VerticalOrigin : int { Bottom = 0, Top = 1 };

// Offset of the measured radial angle for the fill origin: 0 bottom, 90 x sign right, -180 top, -90 x sign
// left, where sign is +1 for a clockwise fill and -1 otherwise.
float RadialOriginOffset(RadialOrigin origin, bool clockwise);

// Measured angle of the pointer around a radial stroke's centre: degrees travelled from the fill origin in the
// fill direction (the "add 360 once", then clamped to [0, 360]), minus radialAngleOffset.
float RadialAngle(Point2 pointer, Point2 centre, bool clockwise, RadialOrigin origin, float radialAngleOffset);

// The quarter rule and fill of one radial step. Returns the new fill amount, or nothing when the angle lies
// outside [0, targetQuarter]: then the fill image shows 0 and no completion test runs. targetQuarter is
// updated in place (grown or reset, kept in [90, 360]). Without the restriction every angle is taken.
std::optional<float> RadialStep(float angle, float& targetQuarter, bool quarterRestriction);

constexpr float TARGET_QUARTER_START = 90.0f;

struct LinearEndPoints {
    Point2 p1;  // where filling starts
    Point2 p2;
};

// End points of a linear stroke from its object's position, z rotation, offset, extent and type; flip swaps
// them.
LinearEndPoints LinearEnds(Point2 centre, float rotationZ, float offset, float extent, ShapeType type, bool flip);

struct LinearFillResult {
    float fill = 0;
    Point2 clamped;  // the pointer clamped into the segment's bounding box, per axis
};

// Fill of a linear stroke: the pointer is clamped into the bounding box of P1..P2 (each axis on its own, not
// projected on the segment), then fill = |clamped - P1| / |P2 - P1|. A zero-length segment never fills.
LinearFillResult LinearFill(Point2 pointer, Point2 p1, Point2 p2);

}  // namespace ABC::Tracing
