/*
 * Computes fill fractions from pointer positions. An arc goes through RadialAngle and then
 * RadialStep, whose quarter bound the caller must keep between steps; a straight stroke takes its
 * ends from LinearEnds and passes them to LinearFill.
 */
#include "tracing/stroke_math.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ABC::Tracing {

float Distance(Point2 a, Point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

float RadialOriginOffset(RadialOrigin origin, bool clockwise) {
    const float sign = clockwise ? 1.0f : -1.0f;
    switch (origin) {
        case RadialOrigin::Bottom: return 0;
        case RadialOrigin::Right: return 90.0f * sign;
        case RadialOrigin::Top: return -180.0f;
        case RadialOrigin::Left: return -90.0f * sign;
    }
    return 0;
}

float RadialAngle(Point2 pointer, Point2 centre, bool clockwise, RadialOrigin origin, float radialAngleOffset) {
    const float dx = pointer.x - centre.x;
    const float dy = pointer.y - centre.y;
    const float sign = clockwise ? 1.0f : -1.0f;
    float angle = std::atan2(-(sign * dx), -dy) * RAD_TO_DEG + RadialOriginOffset(origin, clockwise);
    // The sum lies between -360 and 270, so a single turn brings it into range.
    if (angle < 0) angle += 360.0f;
    angle = std::clamp(angle, 0.0f, 360.0f);
    // May be negative when the pointer is short of the start; RadialStep rejects that under the
    // quarter rule.
    return angle - radialAngleOffset;
}

std::optional<float> RadialStep(float angle, float& targetQuarter, bool quarterRestriction) {
    if (quarterRestriction) {
        // A refused angle leaves the bound untouched. With the bound at 90, a jump to 200 is
        // refused, but 50 raises it to 180 and 170 then passes.
        if (angle < 0 || angle > targetQuarter) return std::nullopt;
        if (angle >= targetQuarter * 0.5f)
            targetQuarter += 90.0f;
        else if (angle < 45.0f)
            targetQuarter = 90.0f;
        targetQuarter = std::clamp(targetQuarter, 90.0f, 360.0f);
    }
    return std::fabs(angle / 360.0f);
}

LinearEndPoints LinearEnds(Point2 centre, float rotationZ, float offset, float extent, ShapeType type, bool flip) {
    // Removing the offset leaves the stroke's direction: rotation 90 with offset 90 points a
    // Vertical stroke along +x.
    const float a = (rotationZ - offset) * DEG_TO_RAD;
    const float half = extent / 2;
    LinearEndPoints ends;
    if (type == ShapeType::Horizontal) {
        ends.p1 = {centre.x - std::sin(a) * half, centre.y - std::cos(a) * half};
        ends.p2 = {centre.x + std::sin(a) * half, centre.y + std::cos(a) * half};
    } else {
        ends.p1 = {centre.x - std::cos(a) * half, centre.y - std::sin(a) * half};
        ends.p2 = {centre.x + std::cos(a) * half, centre.y + std::sin(a) * half};
    }
    if (flip) std::swap(ends.p1, ends.p2);
    return ends;
}

LinearFillResult LinearFill(Point2 pointer, Point2 p1, Point2 p2) {
    LinearFillResult result;
    // For P1 (0, 0), P2 (3, 4) and pointer (3, 0), the clamped point is (3, 0) and the fill 3 / 5
    // = 0.6.
    result.clamped = {std::clamp(pointer.x, std::min(p1.x, p2.x), std::max(p1.x, p2.x)),
                      std::clamp(pointer.y, std::min(p1.y, p2.y), std::max(p1.y, p2.y))};
    const float length = Distance(p1, p2);
    // A degenerate stroke would divide by zero; content validation keeps such strokes out.
    result.fill = length > 0 ? Distance(result.clamped, p1) / length : 0.0f;
    return result;
}

}  // namespace ABC::Tracing
