/*
 * Turns an object's local position, rotation and scale into world values and back. Reads climb to
 * the root and compose each parent's frame on the way down; the world setters take the parent's
 * share out again and store a local value. Positions go through LocalPosition and
 * SetLocalPosition, because a UI object's x and y live in its UiRect.
 */
#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"

namespace engine {

Vector3 Transform::LocalPosition() const {
    // With a UiRect only the z of localPosition_ counts, so a new anchoredPosition or parent size
    // moves the object at once.
    if (UiRect* r = owner_.rect()) {
        Vector2 p = r->AnchorReference() + r->anchoredPosition;
        return {p.x, p.y, localPosition_.z};
    }
    return localPosition_;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    if (UiRect* r = owner_.rect()) r->anchoredPosition = p.xy() - r->AnchorReference();
}

namespace {

Matrix3 LocalLinear(Vector3 euler, Vector3 scale) {
    // Most objects are not turned: skip the six sines and cosines.
    if (euler.x == 0 && euler.y == 0 && euler.z == 0) return Matrix3::Scale(scale);
    return Matrix3::FromEuler(euler) * Matrix3::Scale(scale);
}

}  // namespace

Matrix3 Transform::LocalToWorldLinear() const {
    Matrix3 local = LocalLinear(localEuler_, localScale_);
    if (GameObject* parent = owner_.Parent()) return parent->transform().LocalToWorldLinear() * local;
    return local;
}

WorldFrame Transform::LocalToWorld() const {
    const Matrix3 local = LocalLinear(localEuler_, localScale_);
    if (GameObject* parent = owner_.Parent()) {
        const WorldFrame up = parent->transform().LocalToWorld();
        // The object's own rotation and scale never shift its origin. An unrotated parent at x 10
        // with scale 2 and a local x of 3 give 10 + 2 * 3 = 16.
        return {up.linear * local, up.Apply(LocalPosition())};
    }
    return {local, LocalPosition()};
}

Vector3 Transform::Position() const {
    if (GameObject* parent = owner_.Parent()) return parent->transform().LocalToWorld().Apply(LocalPosition());
    return LocalPosition();
}

void Transform::SetPosition(Vector3 p) {
    if (GameObject* parent = owner_.Parent())
        SetLocalPosition(parent->transform().InverseTransformPoint(p));
    else
        SetLocalPosition(p);
}

Vector3 Transform::EulerAngles() const {
    Vector3 e = localEuler_;
    for (GameObject* o = owner_.Parent(); o; o = o->Parent()) e += o->transform().localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vector3 e) {
    GameObject* parent = owner_.Parent();
    // World z 90 under a parent at 30 stores 60; the difference is not wrapped into a 0 to 360
    // range.
    localEuler_ = parent ? e - parent->transform().EulerAngles() : e;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (GameObject* o = owner_.Parent(); o; o = o->Parent()) s = Vector3::Scale(s, o->transform().localScale_);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const WorldFrame frame = LocalToWorld();
    return frame.linear.Inverse() * (world - frame.origin);
}

Vector3 Transform::TransformDirection(Vector3 local) const { return LocalToWorldLinear() * local; }

}  // namespace engine
