/*
 * Works out which part of the unit square a partial fill covers, either as a test on one point
 * (FillCovers) or as an outline to draw (FillFan). Both clean their inputs the same way and take
 * the radial setup from RadialFrame, which keeps the test and the outline in agreement. Angles are
 * in degrees, measured from the start ray in the sweep direction, with x to the right and y up.
 */
#include "platform/engine/fill_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float ANGLE_EPSILON = 1e-3f;  // degrees: a point this close to the start ray is on it
constexpr float DIRECTION_EPSILON = 1e-6f;

struct Radial {
    Vector2 hub;
    Vector2 start;  // unit direction of the first edge of the sweep
    float total = 360;
};

// `origin` indexes the tables unchecked, so callers pass it through CleanOrigin first.
Radial RadialFrame(FillMethod method, int origin, bool clockwise) {
    // Start directions for a clockwise sweep; counter-clockwise half and quarter turns start at the other
    // end of their range, full turns at the same place.
    switch (method) {
        case FillMethod::Radial360: {
            static constexpr Vector2 START[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            return {{0.5f, 0.5f}, START[origin], 360};
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 HUB[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr Vector2 START[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
            // The hub is the middle of an edge. For origin 0 a clockwise sweep runs from left over
            // the top to right, and the other direction starts from the right.
            return {HUB[origin], clockwise ? START[origin] : -START[origin], 180};
        }
        default: {
            static constexpr Vector2 HUB[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr Vector2 CW[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            static constexpr Vector2 CCW[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
            return {HUB[origin], clockwise ? CW[origin] : CCW[origin], 90};
        }
    }
}

// Degrees from the start ray to `d`, turning in the sweep direction, in [0, 360).
float SweepAngle(Vector2 start, Vector2 d, bool clockwise) {
    // The hub has no direction of its own; angle 0 makes it covered by any fill above zero.
    if (d.Length() < 1e-7f) return 0;
    float cross = start.x * d.y - start.y * d.x;
    float a = std::atan2(cross, Vector2::Dot(start, d)) * RAD2DEG;
    if (clockwise) a = -a;
    if (a < 0) a += 360;
    // Rounding can put a point on the start ray just behind it, near 360, where a partial fill
    // would miss it.
    if (a > 360 - ANGLE_EPSILON) a = 0;
    return a;
}

Vector2 Turn(Vector2 v, float degrees, bool clockwise) {
    float r = (clockwise ? -degrees : degrees) * DEG2RAD;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where a ray from a hub inside (or on the edge of) the unit square leaves it.
Vector2 ExitPoint(Vector2 hub, Vector2 d) {
    // Takes the nearest wall the ray meets, skipping axes it barely moves along to avoid dividing
    // by almost zero. From (0.5, 0.5) along (0.6, 0.8) the walls are at 0.833 and 0.625, so it
    // leaves at (0.875, 1).
    float t = std::numeric_limits<float>::infinity();
    if (d.x > DIRECTION_EPSILON) t = std::min(t, (1 - hub.x) / d.x);
    if (d.x < -DIRECTION_EPSILON) t = std::min(t, -hub.x / d.x);
    if (d.y > DIRECTION_EPSILON) t = std::min(t, (1 - hub.y) / d.y);
    if (d.y < -DIRECTION_EPSILON) t = std::min(t, -hub.y / d.y);
    Vector2 p = hub + d * t;
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

// NaN would slip past both the empty and the full checks, so it becomes an empty fill.
float CleanAmount(float amount) { return std::isnan(amount) ? 0.0f : Clamp01(amount); }

// An origin of 3 suits a radial fill but becomes 0 for a straight one, which has two.
int CleanOrigin(FillMethod method, int origin) {
    return origin >= 0 && origin < FillOriginCount(method) ? origin : 0;
}

bool IsRadial(FillMethod m) {
    return m == FillMethod::Radial90 || m == FillMethod::Radial180 || m == FillMethod::Radial360;
}

}  // namespace

int FillOriginCount(FillMethod method) {
    return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 2 : 4;
}

bool FillCovers(FillMethod method, int origin, bool clockwise, float amount, Vector2 uv) {
    amount = CleanAmount(amount);
    origin = CleanOrigin(method, origin);
    if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) return false;
    // Needed before the comparisons below, which would otherwise accept points lying exactly on
    // the starting edge at amount 0.
    if (amount <= 0) return false;
    if (amount >= 1) return true;
    switch (method) {
        case FillMethod::Horizontal: return origin == 0 ? uv.x <= amount : uv.x >= 1 - amount;
        case FillMethod::Vertical: return origin == 0 ? uv.y <= amount : uv.y >= 1 - amount;
        default: {
            Radial r = RadialFrame(method, origin, clockwise);
            return SweepAngle(r.start, uv - r.hub, clockwise) <= amount * r.total;
        }
    }
}

// A radial result lists the hub, the start point on the border, the corners passed in sweep order,
// then the end point. Radial360 from origin 0, clockwise at 0.5, gives (0.5, 0.5), (0.5, 0), (0,
// 0), (0, 1), (0.5, 1).
std::vector<Vector2> FillFan(FillMethod method, int origin, bool clockwise, float amount) {
    amount = CleanAmount(amount);
    origin = CleanOrigin(method, origin);
    if (amount <= 0) return {};
    if (!IsRadial(method)) {
        float lo = origin == 0 ? 0 : 1 - amount;
        float hi = origin == 0 ? amount : 1;
        if (method == FillMethod::Horizontal) return {{lo, 0}, {hi, 0}, {hi, 1}, {lo, 1}};
        return {{0, lo}, {1, lo}, {1, hi}, {0, hi}};
    }
    Radial r = RadialFrame(method, origin, clockwise);
    float end = amount * r.total;
    std::vector<Vector2> fan{r.hub, ExitPoint(r.hub, r.start)};
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 c : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        // A quarter turn has its hub on a corner, which is already in the fan.
        if ((c - r.hub).Length() < 1e-6f) continue;
        float a = SweepAngle(r.start, c - r.hub, clockwise);
        // Corners on the start or end ray are left out because ExitPoint supplies those points.
        if (a > ANGLE_EPSILON && a < end - ANGLE_EPSILON) corners.emplace_back(a, c);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [a, c] : corners) fan.push_back(c);
    // For a full Radial360 this lands back on the first border point, closing the fan.
    fan.push_back(ExitPoint(r.hub, Turn(r.start, end, clockwise)));
    return fan;
}

}  // namespace engine
