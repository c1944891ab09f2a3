#pragma once
// From a stroke record to what a stroke object needs: the parameters of its Path, its fill image, its start
// marker and its body colliders, in letter-box units, plus the mapping to world units and the layout of
// compound members. No engine types: the shape builder copies these values into the scene.
//
// Linear strokes use ShapeType::Vertical with offset 90 and no flip; rotationZ and extent are chosen so that
// LinearEnds() gives P1 = from and P2 = to. Their fill image fills vertically from the top of the stroke's
// rectangle, which is the `from` end.
// Radial strokes keep the stroke object unrotated (the radial fill measures world directions). The fill
// origin is the cardinal point at or just before the start in the fill direction (a quarter further back for
// an arc taken without lifting, see ChooseRadialFill), radialAngleOffset is the start's distance past it, and
// the fill image is turned by fillRotationZ so that its fill begins at the start: in the image's own frame the
// arc begins at the origin's cardinal direction.
#include <span>
#include <vector>

#include "tracing/shape_record.h"
#include "tracing/stroke_math.h"

namespace ABC::Tracing {

constexpr float TRACK_THICKNESS = 0.16f;       // box units
constexpr float START_MARKER_RADIUS = 0.1f;    // box units
constexpr float DOT_RADIUS = 0.1f;             // body of a point stroke, box units
constexpr float DEFAULT_COMPLETE_OFFSET = 0.85f;
constexpr float LINEAR_OFFSET = 90.0f;
// A stroke followed by one that starts at its end completes at most this far (box units) before its end, so
// the finger is then on the next start marker and the next stroke is taken without lifting.
constexpr float CHAIN_MARGIN = 0.04f;
constexpr float LAYOUT_GAP = 0.08f;            // between compound members, box units
constexpr float JOIN_TOLERANCE = 0.002f;       // box units: two stroke ends closer than this meet

struct RadialFillSetup {
    RadialOrigin origin = RadialOrigin::Bottom;
    bool clockwise = false;
    float radialAngleOffset = 0;  // degrees, [0, 90) unless moved back for a lead-in
    bool fits = false;            // offset + |sweep| <= 360: the arc never crosses its own fill origin
};
// leadInDegrees: how far before its start the finger may already be when the stroke is taken. A stroke taken
// without lifting keeps the last stroke's quarter bound, so a finger just short of an origin that sits on the
// start would read nearly a full turn and complete the stroke at once; when the offset is smaller than the
// lead-in, the origin moves back one quarter (if the arc still fits), and such a finger reads negative.
RadialFillSetup ChooseRadialFill(float startDegrees, float sweepDegrees, float leadInDegrees = 0);

// An arc's body is a chain of capsules between points on its centre line. A chord cuts inside the arc by its
// sagitta, so each capsule is the track's half-width plus that sagitta wide: the chain then holds the whole
// drawn track, outer edge included, and reaches beyond it by at most ARC_SAGITTA_SHARE of the half-width.
constexpr float ARC_SAGITTA_SHARE = 0.02f;
constexpr float ARC_MAX_PIECE_DEGREES = 30.0f;
// Never more pieces than this, whatever the numbers (the loader refuses radii that would need them).
constexpr int ARC_MAX_PIECES = 512;
int ArcPieceCount(float radius, float sweepDegrees);

struct BodyCollider {
    enum class Kind { Capsule, Circle };
    Kind kind = Kind::Circle;
    Point2 a, b;      // capsule from a to b; a circle is at a (b == a)
    float radius = 0;

    bool Contains(Point2 p) const;
};

struct StrokeParams {
    FillMethod fillMethod = FillMethod::Linear;
    Point2 position;            // the stroke object: segment midpoint, circle centre or dot
    float rotationZ = 0;        // degrees
    float extent = 0;           // linear: segment length (the rectangle's height)
    ShapeType type = ShapeType::Vertical;
    float offset = LINEAR_OFFSET;
    bool flip = false;

    VerticalOrigin verticalOrigin = VerticalOrigin::Top;  // linear fill image
    RadialOrigin radialOrigin = RadialOrigin::Bottom;     // radial fill image
    bool clockwise = false;
    float radialAngleOffset = 0;
    float fillRotationZ = 0;    // local z rotation of a radial fill image, degrees
    float radius = 0;           // radial track
    float startAngle = 0;
    float sweep = 0;

    float completeOffset = DEFAULT_COMPLETE_OFFSET;
    bool quarterRestriction = true;

    Point2 start, end;
    Point2 startTangent;        // unit drawing direction at the start (for badges and arrows)
    float startMarkerRadius = START_MARKER_RADIUS;
    float thickness = TRACK_THICKNESS;
    std::vector<BodyCollider> colliders;
    bool badge = true;

    bool IsClosed() const { return Distance(start, end) < JOIN_TOLERANCE; }
};

// How many body colliders ConvertStroke gives a stroke.
int ColliderCount(const StrokeRecord& stroke);

// One stroke; completeOffset is 0.85 of the stroke's own fill range. takenAtOnce: the stroke starts where
// the one before it ends, so the finger arrives on its start marker still moving (see ChooseRadialFill).
StrokeParams ConvertStroke(const StrokeRecord& stroke, bool takenAtOnce = false);

// All strokes of a single shape, in order. Where a stroke ends at the next stroke's start, its threshold is
// raised so that it completes within CHAIN_MARGIN of its end, and the next one is converted as taken at once.
std::vector<StrokeParams> ConvertShape(const ShapeRecord& shape);

// The point a fraction t in [0, 1] of the way along a stroke, in drawing direction.
Point2 PointOnStroke(const StrokeParams& stroke, float t);

// Box units to world units: world = origin + scale * box. Scale must be positive (a mirror would turn
// counter-clockwise strokes clockwise).
struct BoxToWorld {
    Point2 origin;
    float scale = 1;

    Point2 Map(Point2 p) const { return {origin.x + scale * p.x, origin.y + scale * p.y}; }
    float MapLength(float length) const { return scale * length; }
    StrokeParams Map(const StrokeParams& stroke) const;
};

struct CompoundLayout {
    std::vector<float> offsets;  // x of each member's box, left to right
    float width = 0;
};
CompoundLayout LayoutCompound(std::span<const float> memberWidths, float gap = LAYOUT_GAP);

}  // namespace ABC::Tracing
