/*
 * Turns stroke records into plain parameter values and offers helpers to map them to world units,
 * sample points along them and lay out compound members. ConvertShape first converts each stroke
 * through ConvertStroke, telling it whether the previous stroke ends at its start, then raises the
 * completion threshold of strokes that the next one joins. For arcs, ConvertStroke takes the fill
 * origin from ChooseRadialFill and the number of capsules from ArcPieceCount. The functions share
 * no state, so a result depends on the arguments and the header's constants alone.
 */
#include "tracing/stroke_geometry.h"

#include <algorithm>
#include <cmath>

namespace ABC::Tracing {
namespace {

// Math angle (0 = +x, counter-clockwise) of each radial fill origin.
float OriginAngle(RadialOrigin origin) {
    switch (origin) {
        case RadialOrigin::Bottom: return 270.0f;
        case RadialOrigin::Right: return 0.0f;
        case RadialOrigin::Top: return 90.0f;
        case RadialOrigin::Left: return 180.0f;
    }
    return 0.0f;
}

RadialOrigin OriginAtQuadrant(int quadrant) {  // quadrant 0 = right, counting counter-clockwise
    static constexpr RadialOrigin ORDER[4] = {RadialOrigin::Right, RadialOrigin::Top, RadialOrigin::Left,
                                              RadialOrigin::Bottom};
    // The second modulo folds negative quadrants back into the table: -1 becomes 3, Bottom.
    // Clockwise fills and the lead-in step both pass negative values.
    return ORDER[((quadrant % 4) + 4) % 4];
}

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

Point2 OnCircle(Point2 centre, float radius, float degrees) {
    const float a = degrees * DEG_TO_RAD;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// A start this close below a cardinal point counts as on it, so rounding in the content never yields 89.99°.
constexpr float CARDINAL_SNAP = 0.01f;

}  // namespace

// Counter-clockwise from 100°, the last cardinal passed is Top at 90°, so the offset is 10.
// Clockwise from 100°, it is Left at 180° and the offset is 80.
RadialFillSetup ChooseRadialFill(float startDegrees, float sweepDegrees, float leadInDegrees) {
    RadialFillSetup setup;
    setup.clockwise = sweepDegrees < 0;
    // No quarter to count from: NaN or infinity must not reach the integer quadrant below.
    if (!std::isfinite(startDegrees) || !std::isfinite(sweepDegrees)) return setup;
    if (!std::isfinite(leadInDegrees)) leadInDegrees = 0;
    // Distance of the start past the previous cardinal point, in the fill direction.
    const float along = setup.clockwise ? Wrap360(-startDegrees) : Wrap360(startDegrees);
    int quadrant = static_cast<int>(std::floor(along / 90.0f));
    float offset = along - 90.0f * quadrant;
    // The snapped start may give quadrant 4, which OriginAtQuadrant wraps to 0.
    if (offset > 90.0f - CARDINAL_SNAP) {
        ++quadrant;
        offset = 0;
    }
    // Counter-clockwise quadrants count from +x upwards; clockwise ones count from +x downwards.
    offset = std::max(0.0f, offset);
    // With start 0, sweep 90 and a lead-in of 19, the origin moves from Right to Bottom and the
    // offset becomes 90. A sweep of 300 stays put, since 90 + 300 would pass the full turn.
    if (offset < leadInDegrees && offset + 90.0f + std::fabs(sweepDegrees) <= 360.0f) {
        --quadrant;
        offset += 90.0f;
    }
    setup.origin = OriginAtQuadrant(setup.clockwise ? -quadrant : quadrant);
    setup.radialAngleOffset = offset;
    // The tolerance only absorbs rounding. A full circle starting on a cardinal point fits, while
    // one starting 10° past it needs 370° and does not.
    setup.fits = setup.radialAngleOffset + std::fabs(sweepDegrees) <= 360.0f + CARDINAL_SNAP;
    return setup;
}

// For radius 0.3 the allowed share is about 0.0053, giving pieces of roughly 11.8°, so a 90° arc
// gets 8. Unusable input still yields 1, which keeps ConvertStroke's division by the count valid.
int ArcPieceCount(float radius, float sweepDegrees) {
    const float sweep = std::fabs(sweepDegrees);
    if (!std::isfinite(radius) || !std::isfinite(sweep) || radius <= 0 || sweep <= 0) return 1;
    // The longest piece whose sagitta r (1 - cos(angle / 2)) stays within the allowed share of the half-width.
    const float allowed = ARC_SAGITTA_SHARE * TRACK_THICKNESS / 2 / radius;
    float piece = ARC_MAX_PIECE_DEGREES;
    // From 1 upwards the sagitta limit would permit half a turn or more, so the fixed cap already
    // decides, and acos never sees an argument outside its domain.
    if (allowed < 1) piece = std::min(piece, 2 * std::acos(1 - allowed) * RAD_TO_DEG);
    const float pieces = std::ceil(sweep / piece);
    // Compared as float before the cast: for a huge radius the piece angle can round to 0 and the
    // quotient become infinite, which must not be converted to int.
    return pieces < ARC_MAX_PIECES ? std::max(1, static_cast<int>(pieces)) : ARC_MAX_PIECES;
}

// Must stay in step with the colliders ConvertStroke pushes: one per arc piece, otherwise a single
// one.
int ColliderCount(const StrokeRecord& stroke) {
    return stroke.kind == StrokeKind::Radial ? ArcPieceCount(stroke.radius, stroke.sweep) : 1;
}

bool BodyCollider::Contains(Point2 p) const {
    if (kind == Kind::Circle) return Distance(p, a) <= radius;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSq = dx * dx + dy * dy;
    // Projects the point onto the segment. Clamping t afterwards gives the capsule its round ends,
    // and a zero-length segment acts as a circle at a.
    float t = lengthSq > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSq : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return Distance(p, {a.x + t * dx, a.y + t * dy}) <= radius;
}

StrokeParams ConvertStroke(const StrokeRecord& stroke, bool takenAtOnce) {
    StrokeParams p;
    p.badge = stroke.badge;
    p.start = stroke.StartPoint();
    p.end = stroke.EndPoint();
    const float half = TRACK_THICKNESS / 2;
    switch (stroke.kind) {
        case StrokeKind::Linear: {
            p.fillMethod = FillMethod::Linear;
            p.position = {(stroke.from.x + stroke.to.x) / 2, (stroke.from.y + stroke.to.y) / 2};
            const float dx = stroke.to.x - stroke.from.x, dy = stroke.to.y - stroke.from.y;
            p.extent = std::hypot(dx, dy);
            // With type Vertical, P2 - P1 points along rotationZ - offset.
            float rotation = std::atan2(dy, dx) * RAD_TO_DEG + LINEAR_OFFSET;
            // atan2 plus 90 spans -90 to 270, so one subtraction is enough. A leftward stroke
            // gives 270, stored as -90.
            if (rotation > 180.0f) rotation -= 360.0f;
            p.rotationZ = rotation;
            p.type = ShapeType::Vertical;
            p.offset = LINEAR_OFFSET;
            p.verticalOrigin = VerticalOrigin::Top;
            p.completeOffset = DEFAULT_COMPLETE_OFFSET;
            // A zero-length stroke keeps a zero tangent instead of dividing by zero.
            if (p.extent > 0) p.startTangent = {dx / p.extent, dy / p.extent};
            p.colliders.push_back({BodyCollider::Kind::Capsule, stroke.from, stroke.to, half});
            break;
        }
        case StrokeKind::Radial: {
            p.fillMethod = FillMethod::Radial;
            p.position = stroke.center;
            p.radius = stroke.radius;
            p.startAngle = stroke.start;
            p.sweep = stroke.sweep;
            // Taken at once, the finger may be up to a start marker's radius short of the start.
            const float leadIn = takenAtOnce ? std::min(180.0f, START_MARKER_RADIUS / stroke.radius * RAD_TO_DEG)
                                             : 0.0f;
            const RadialFillSetup setup = ChooseRadialFill(stroke.start, stroke.sweep, leadIn);
            p.radialOrigin = setup.origin;
            p.clockwise = setup.clockwise;
            p.radialAngleOffset = setup.radialAngleOffset;
            // Turns the image by the distance from origin to start, signed by direction: start 100
            // from Top gives 10, and clockwise from Left gives -80.
            p.fillRotationZ = Wrap360(stroke.start - OriginAngle(setup.origin));
            if (p.fillRotationZ > 180.0f) p.fillRotationZ -= 360.0f;
            p.quarterRestriction = true;
            // RadialStep reports fill as a share of the full circle, not of the arc, so the
            // threshold is scaled too: a 90° arc completes at 0.2125.
            p.completeOffset = DEFAULT_COMPLETE_OFFSET * std::fabs(stroke.sweep) / 360.0f;
            const float a = stroke.start * DEG_TO_RAD;
            const float turn = stroke.sweep < 0 ? -1.0f : 1.0f;
            p.startTangent = {-std::sin(a) * turn, std::cos(a) * turn};
            // Capsules along the arc, widened by their chord's sagitta (see ArcPieceCount).
            const int pieces = ArcPieceCount(stroke.radius, stroke.sweep);
            const float pieceRadians = std::fabs(stroke.sweep) / static_cast<float>(pieces) * DEG_TO_RAD;
            const float reach = half + stroke.radius * (1 - std::cos(pieceRadians / 2));
            Point2 from = p.start;
            for (int i = 1; i <= pieces; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(pieces);
                // Each end is computed from the stroke's start rather than from the previous
                // piece, so rounding does not build up along the chain.
                const Point2 to = OnCircle(stroke.center, stroke.radius, stroke.start + stroke.sweep * t);
                p.colliders.push_back({BodyCollider::Kind::Capsule, from, to, reach});
                from = to;
            }
            break;
        }
        case StrokeKind::Point: {
            p.fillMethod = FillMethod::Point;
            p.position = stroke.at;
            p.completeOffset = DEFAULT_COMPLETE_OFFSET;
            p.colliders.push_back({BodyCollider::Kind::Circle, stroke.at, stroke.at, DOT_RADIUS});
            break;
        }
    }
    return p;
}

std::vector<StrokeParams> ConvertShape(const ShapeRecord& shape) {
    std::vector<StrokeParams> strokes;
    strokes.reserve(shape.strokes.size());
    for (size_t i = 0; i < shape.strokes.size(); ++i) {
        const bool takenAtOnce =
            i > 0 && Distance(shape.strokes[i - 1].EndPoint(), shape.strokes[i].StartPoint()) < JOIN_TOLERANCE;
        strokes.push_back(ConvertStroke(shape.strokes[i], takenAtOnce));
    }
    // A second pass, because it reads the converted start of the following stroke. Writing i + 1 <
    // size also keeps an empty shape from wrapping the unsigned bound.
    for (size_t i = 0; i + 1 < strokes.size(); ++i) {
        StrokeParams& s = strokes[i];
        if (Distance(s.end, strokes[i + 1].start) >= JOIN_TOLERANCE) continue;
        if (s.fillMethod == FillMethod::Linear && s.extent > 0) {
            // An extent of 0.5 raises the threshold to 0.92. At 0.2 the margin would give 0.8, so
            // max keeps the default 0.85.
            s.completeOffset = std::max(s.completeOffset, 1.0f - CHAIN_MARGIN / s.extent);
        } else if (s.fillMethod == FillMethod::Radial && s.radius > 0) {
            const float sweep = std::fabs(s.sweep);
            const float margin = CHAIN_MARGIN / s.radius * RAD_TO_DEG;
            // Again in shares of a full circle: radius 0.3 and sweep 90 leave a margin of about
            // 7.6°, hence roughly 0.229 instead of 0.2125.
            s.completeOffset = std::max(s.completeOffset, (sweep - margin) / 360.0f);
        }
    }
    return strokes;
}

// Works in box or world units alike, since it reads only the stroke's own values. A dot returns
// its position for any t.
Point2 PointOnStroke(const StrokeParams& stroke, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (stroke.fillMethod) {
        case FillMethod::Linear:
            return {stroke.start.x + (stroke.end.x - stroke.start.x) * t,
                    stroke.start.y + (stroke.end.y - stroke.start.y) * t};
        case FillMethod::Radial:
            return OnCircle(stroke.position, stroke.radius, stroke.startAngle + stroke.sweep * t);
        case FillMethod::Point:
            break;
    }
    return stroke.position;
}

StrokeParams BoxToWorld::Map(const StrokeParams& stroke) const {
    // Starting from a copy carries over the angles, tangent and completion threshold, which a
    // uniform positive scale leaves unchanged. A new field holding a length or position must be
    // mapped below.
    StrokeParams w = stroke;
    w.position = Map(stroke.position);
    w.extent = MapLength(stroke.extent);
    w.radius = MapLength(stroke.radius);
    w.start = Map(stroke.start);
    w.end = Map(stroke.end);
    w.startMarkerRadius = MapLength(stroke.startMarkerRadius);
    w.thickness = MapLength(stroke.thickness);
    for (BodyCollider& c : w.colliders) {
        c.a = Map(c.a);
        c.b = Map(c.b);
        c.radius = MapLength(c.radius);
    }
    return w;
}

// Widths 0.5 and 0.3 with gap 0.08 give offsets 0 and 0.58 and a width of 0.88, with no gap after
// the last member. No members give width 0.
CompoundLayout LayoutCompound(std::span<const float> memberWidths, float gap) {
    CompoundLayout layout;
    float x = 0;
    for (size_t i = 0; i < memberWidths.size(); ++i) {
        if (i > 0) x += gap;
        layout.offsets.push_back(x);
        x += memberWidths[i];
    }
    layout.width = x;
    return layout;
}

}  // namespace ABC::Tracing
