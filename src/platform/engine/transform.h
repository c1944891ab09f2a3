#pragma once
// Transform of a scene object: local position, Euler rotation (degrees) and scale; world values are composed
// through the parent chain on every call, once per level (nothing is cached, so nothing goes stale).
// For an object with a UI rectangle under a parent rectangle, x/y of the local position are derived from the
// rectangle's anchored position (see ui_rect.h).
#include "platform/engine/math.h"

namespace engine {

class GameObject;

// Local-to-world as one affine map: world = origin + linear * local.
struct WorldFrame {
    Matrix3 linear;
    Vector3 origin{};
    Vector3 Apply(Vector3 local) const { return origin + linear * local; }
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 Position() const;  // world
    void SetPosition(Vector3 p);

    Vector3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    // World Euler angles; exact for rotations about z only (all this app uses), summed through the chain.
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 e);

    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 LossyScale() const;  // world scale, component-wise product through the chain

    // Linear part (rotation * scale) from local to world, and the full point transforms.
    Matrix3 LocalToWorldLinear() const;
    WorldFrame LocalToWorld() const;  // one walk up the chain; for several points of one object
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;  // rotation and scale, no translation

    GameObject& gameObject() const { return owner_; }

private:
    GameObject& owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
