#pragma once
// 2D colliders for point queries (see physics2d.h). A collider is a flat shape in its object's local x/y plane,
// moved by `offset`; the object's transform (position, rotation, scale, through its parents) places it in the
// world. A world point is inside when its projection along z onto that plane lies in the shape; edges count as
// inside. The component's enabled flag switches a collider; while enabled on an object active in the hierarchy
// it is in its engine's Physics2D registry. `isTrigger` is authored data only: queries treat every collider alike.
// Bad sizes (negative, not finite) are reported with Trace::Error: a negative size is taken by its magnitude,
// a non-finite one is refused and the old value kept.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class GameObject;
class Transform;

class Collider2D : public Component {
public:
    // Where an object's local space sits in the world: world = origin + linear * local (the same composition
    // as Transform::TransformPoint, computed once down the parent chain).
    struct Placement {
        Vector3 origin;
        Matrix3 linear;

        static Placement Of(const GameObject& object);
        // The placement of a child whose local transform is `child`, this being its parent's.
        Placement Then(const Transform& child) const;

        Vector2 ToWorld(Vector2 local) const {
            return {origin.x + linear.m[0][0] * local.x + linear.m[0][1] * local.y,
                    origin.y + linear.m[1][0] * local.x + linear.m[1][1] * local.y};
        }
        // The point of the local x/y plane that projects along z onto `world`. False when the plane is
        // squashed to a line or a point (a zero scale): nothing is inside then.
        bool ToLocal(Vector2 world, Vector2& local) const;
        // Length of the longer local x/y unit axis in the world.
        float MaxAxisScale() const;
    };

    Vector2 offset{};
    bool isTrigger = false;

    Placement WorldPlacement() const;
    bool OverlapPoint(Vector2 world) const { return OverlapPoint(WorldPlacement(), world); }
    // With the object's placement already known (Physics2D shares the parents' work between siblings).
    virtual bool OverlapPoint(const Placement& placement, Vector2 world) const;
    // Axis-aligned world box around the shape.
    virtual Rect WorldBounds() const;

protected:
    // `local` is in the object's local plane; the shape applies its own offset.
    virtual bool ContainsLocal(Vector2 local) const = 0;
    // Box around the shape in the object's local plane, offset included.
    virtual Rect LocalBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    int registryIndex_ = -1;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    bool ContainsLocal(Vector2 local) const override;
    Rect LocalBounds() const override;

private:
    Vector2 size_{1, 1};
};

// Under a non-uniform scale a circle stays a circle: its world radius is the radius times the larger of the
// two scaled axes, so it never shrinks below what was authored along either axis.
class CircleCollider2D final : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    using Collider2D::OverlapPoint;
    bool OverlapPoint(const Placement& placement, Vector2 world) const override;
    Rect WorldBounds() const override;

protected:
    bool ContainsLocal(Vector2 local) const override;
    Rect LocalBounds() const override;

private:
    float radius_ = 0.5f;
};

enum class PolygonFillRule { EvenOdd, NonZero };

// A closed outline through `points` (the last joins the first). Fewer than three points contain nothing.
// Even-odd leaves the overlap of self-crossing outlines open; non-zero winding fills it.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonFillRule fillRule = PolygonFillRule::EvenOdd;

    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    bool ContainsLocal(Vector2 local) const override;
    Rect LocalBounds() const override;

private:
    std::vector<Vector2> points_;
    Rect bounds_{};
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// The size rectangle with its two ends along `direction` rounded into half circles. When the size is no
// longer along `direction` than across it, the capsule is the circle of diameter the shorter side.
class CapsuleCollider2D final : public Collider2D {
public:
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    bool ContainsLocal(Vector2 local) const override;
    Rect LocalBounds() const override;

private:
    Vector2 size_{0.5f, 1};
};

}  // namespace engine
