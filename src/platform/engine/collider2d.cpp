/*
 * Decides whether a world point lies in a box, circle, polygon or capsule. A query folds the
 * object's parent chain into a Placement, inverts it to bring the point into the local plane,
 * rejects it against LocalBounds and then asks the shape's ContainsLocal. The circle goes another
 * way and compares distances in the world, so an uneven scale cannot turn it into an ellipse.
 * Setters check numbers before storing them, so the tests work with finite, non-negative sizes.
 */
#include "platform/engine/collider2d.h"

#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {

// Slack that makes edges count as inside despite rounding. It is in local units for the box,
// polygon and capsule, so a scale of 100 widens it to 0.001 in the world; the circle applies it in
// world units.
constexpr float EDGE_EPSILON = 1e-5f;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Reports and repairs a size: negative parts by magnitude; false when it cannot be used at all.
bool CheckSize(Vector2& size, const char* what) {
    // Must come before the sign test: NaN compares false with 0 and would pass it.
    if (!Finite(size)) {
        Trace::Error(std::string(what) + ": size is not a finite number; kept the previous size");
        return false;
    }
    if (size.x < 0 || size.y < 0) {
        Trace::Error(std::string(what) + ": negative size (" + std::to_string(size.x) + ", " +
                     std::to_string(size.y) + "); using its magnitude");
        size = {std::fabs(size.x), std::fabs(size.y)};
    }
    return true;
}

// Projects p onto the line and clamps t to the segment's ends. For p (3, 1), a (0, 0), b (2, 0), t
// is 6 / 4 clamped to 1, so the distance is taken to b: about 1.41. A segment of no length uses t
// = 0, which avoids dividing by zero and measures to a.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = Vector2::Dot(ab, ab);
    float t = len2 > 0 ? Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

Rect RectFromCorners(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

// ---------------------------------------------------------------- placement

Collider2D::Placement Collider2D::Placement::Of(const GameObject& object) {
    // Recurses to the root first, so each ancestor is applied before its child.
    if (const GameObject* parent = object.Parent()) return Of(*parent).Then(object.transform());
    return Placement{}.Then(object.transform());
}

Collider2D::Placement Collider2D::Placement::Then(const Transform& child) const {
    Vector3 e = child.LocalEulerAngles();
    Vector3 s = child.LocalScale();
    Matrix3 local;
    if (e.x == 0 && e.y == 0) {
        // Rotation about z only (all this app uses): two trig calls instead of six, none for no rotation.
        float c = 1, sn = 0;
        if (e.z != 0) {
            c = std::cos(e.z * DEG2RAD);
            sn = std::sin(e.z * DEG2RAD);
        }
        // Each column is a local axis after scale, then rotation. For 90 degrees and scale (2, 3)
        // the x axis becomes (0, 2) and the y axis (-3, 0).
        local.m[0][0] = c * s.x; local.m[0][1] = -sn * s.y;
        local.m[1][0] = sn * s.x; local.m[1][1] = c * s.y;
        local.m[2][2] = s.z;
    } else {
        local = Matrix3::FromEuler(e) * Matrix3::Scale(s);
    }
    Placement p;
    // The child's position is carried by the parent's matrix alone; its own rotation and scale do
    // not move its origin.
    p.origin = origin + linear * child.LocalPosition();
    p.linear = linear * local;
    return p;
}

// Solves the two x/y equations by Cramer's rule, with local z taken as 0. With origin (1, 1) and
// scale (2, 4), world (5, 5) gives det 8 and local (16 / 8, 8 / 8) = (2, 1). On false, `local` is
// left as it was.
bool Collider2D::Placement::ToLocal(Vector2 world, Vector2& local) const {
    const auto& m = linear.m;
    float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    if (std::fabs(det) < 1e-12f) return false;
    float dx = world.x - origin.x, dy = world.y - origin.y;
    local = {(m[1][1] * dx - m[0][1] * dy) / det, (m[0][0] * dy - m[1][0] * dx) / det};
    return true;
}

float Collider2D::Placement::MaxAxisScale() const {
    const auto& m = linear.m;
    // The matrix columns are the images of the unit axes. Only their x/y parts are measured, so an
    // axis tilted out of the plane counts with its projected length.
    return std::max(std::sqrt(m[0][0] * m[0][0] + m[1][0] * m[1][0]), std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]));
}

Collider2D::Placement Collider2D::WorldPlacement() const { return Placement::Of(*gameObject()); }

bool Collider2D::OverlapPoint(const Placement& placement, Vector2 world) const {
    Vector2 local;
    if (!placement.ToLocal(world, local)) return false;
    Rect box = LocalBounds();
    // Cheap reject first; the exact shape test can be a whole polygon.
    if (local.x < box.x - EDGE_EPSILON || local.y < box.y - EDGE_EPSILON ||
        local.x > box.x + box.width + EDGE_EPSILON || local.y > box.y + box.height + EDGE_EPSILON)
        return false;
    return ContainsLocal(local);
}

Rect Collider2D::WorldBounds() const {
    Placement p = WorldPlacement();
    Rect b = LocalBounds();
    // Rotation can make any corner the extreme one, so all four are carried over. A unit square
    // turned by 45 degrees gets a box about 1.41 wide.
    Vector2 corners[4] = {p.ToWorld(b.Min()), p.ToWorld({b.x + b.width, b.y}), p.ToWorld(b.Max()),
                          p.ToWorld({b.x, b.y + b.height})};
    Vector2 lo = corners[0], hi = corners[0];
    for (Vector2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return RectFromCorners(lo, hi);
}

void Collider2D::OnEnable() { Engine::Current().Service<Physics2D>().Register(this); }

// Unlike OnEnable, this accepts that the engine or the registry may be gone, as can happen during
// shutdown.
void Collider2D::OnDisable() {
    if (Engine* e = Engine::CurrentOrNull())
        if (auto* physics = e->FindService<Physics2D>()) physics->Unregister(this);
}

// ---------------------------------------------------------------- box

void BoxCollider2D::SetSize(Vector2 size) {
    if (CheckSize(size, "BoxCollider2D")) size_ = size;
}

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
    Vector2 d = local - offset;
    // The offset is the centre, so the limits are half sizes: size 1 at offset 2 covers x from 1.5
    // to 2.5.
    return std::fabs(d.x) <= size_.x / 2 + EDGE_EPSILON && std::fabs(d.y) <= size_.y / 2 + EDGE_EPSILON;
}

Rect BoxCollider2D::LocalBounds() const {
    return {offset.x - size_.x / 2, offset.y - size_.y / 2, size_.x, size_.y};
}

// ---------------------------------------------------------------- circle

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Trace::Error("CircleCollider2D: radius is not a finite number; kept the previous radius");
        return;
    }
    if (radius < 0) {
        Trace::Error("CircleCollider2D: negative radius " + std::to_string(radius) + "; using its magnitude");
        radius = -radius;
    }
    radius_ = radius;
}

bool CircleCollider2D::OverlapPoint(const Placement& placement, Vector2 world) const {
    Vector2 centre = placement.ToWorld(offset);
    // Radius 0.5 under scale (2, 4) reaches 2 in every world direction.
    float r = radius_ * placement.MaxAxisScale() + EDGE_EPSILON;
    Vector2 d = world - centre;
    return Vector2::Dot(d, d) <= r * r;
}

Rect CircleCollider2D::WorldBounds() const {
    Placement p = WorldPlacement();
    Vector2 centre = p.ToWorld(offset);
    // Uses the same world radius as OverlapPoint; the base version would stretch the box with the
    // scale.
    float r = radius_ * p.MaxAxisScale();
    return {centre.x - r, centre.y - r, 2 * r, 2 * r};
}

bool CircleCollider2D::ContainsLocal(Vector2 local) const {
    Vector2 d = local - offset;
    return Vector2::Dot(d, d) <= radius_ * radius_;
}

Rect CircleCollider2D::LocalBounds() const {
    return {offset.x - radius_, offset.y - radius_, 2 * radius_, 2 * radius_};
}

// ---------------------------------------------------------------- polygon

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // Every point is checked before anything is stored, so a refusal leaves outline and bounds
    // matching each other.
    for (Vector2 p : points)
        if (!Finite(p)) {
            Trace::Error("PolygonCollider2D: a point is not a finite number; kept the previous outline");
            return;
        }
    if (!points.empty() && points.size() < 3)
        Trace::Error("PolygonCollider2D: an outline needs at least 3 points, got " + std::to_string(points.size()) +
                     "; it contains nothing");
    points_ = std::move(points);
    if (points_.empty()) {
        bounds_ = {};
        return;
    }
    Vector2 lo = points_[0], hi = points_[0];
    for (Vector2 p : points_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Cached without the offset, which can then change freely; LocalBounds adds it on each call.
    bounds_ = RectFromCorners(lo, hi);
}

bool PolygonCollider2D::ContainsLocal(Vector2 local) const {
    const size_t n = points_.size();
    if (n < 3) return false;
    Vector2 p = local - offset;
    int crossings = 0, winding = 0;
    // j trails i and starts at the last point, so the closing edge is the first one tested.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 a = points_[j], b = points_[i];
        // Settled before any counting, so a point on an edge is inside under both fill rules.
        if (DistanceToSegment(p, a, b) <= EDGE_EPSILON) return true;
        // A vertex level with p counts as below it. An outline passing through that vertex is
        // therefore counted once, not twice, and a horizontal edge never counts.
        if ((a.y <= p.y) != (b.y <= p.y)) {
            // For a (2, 0), b (2, 2) and p (1, 1) this is 0 * 1 - (-1) * 2 = 2: positive and
            // upward, so the edge lies to the right.
            float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            bool upward = b.y > a.y;
            // The edge crosses the ray to the right of p when p is on its left (upward) or right (downward).
            if (upward ? cross > 0 : cross < 0) {
                ++crossings;
                winding += upward ? 1 : -1;
            }
        }
    }
    // Where an outline covers p twice in the same direction, crossings and winding are both 2:
    // outside for even-odd, inside for non-zero.
    return fillRule == PolygonFillRule::EvenOdd ? (crossings % 2) == 1 : winding != 0;
}

Rect PolygonCollider2D::LocalBounds() const {
    return {bounds_.x + offset.x, bounds_.y + offset.y, bounds_.width, bounds_.height};
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider2D::SetSize(Vector2 size) {
    if (CheckSize(size, "CapsuleCollider2D")) size_ = size;
}

bool CapsuleCollider2D::ContainsLocal(Vector2 local) const {
    bool vertical = direction == CapsuleDirection2D::Vertical;
    float along = vertical ? size_.y : size_.x;
    float across = vertical ? size_.x : size_.y;
    float radius = std::min(along, across) / 2;
    // The core segment's half length. A vertical size of (1, 3) gives radius 0.5 and half 1, so
    // the segment runs from y = -1 to 1. A vertical (2, 1) gives half 0, a single point, and the
    // shape becomes a circle.
    float half = along / 2 - radius;
    Vector2 axis = vertical ? Vector2{0, half} : Vector2{half, 0};
    return DistanceToSegment(local - offset, -axis, axis) <= radius + EDGE_EPSILON;
}

Rect CapsuleCollider2D::LocalBounds() const {
    return {offset.x - size_.x / 2, offset.y - size_.y / 2, size_.x, size_.y};
}

}  // namespace engine
