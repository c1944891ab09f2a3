/*
 * Builds a tween record for each shortcut and hands it to the current engine's manager, which
 * returns the handle. The helpers fill in target, kind, duration and end value; the start stays
 * empty until the manager's Begin reads it. Kills and queries pass straight through to the same
 * manager.
 */
#include "platform/tween/tweens.h"

#include <utility>

namespace tween {

using detail::Kind;
using detail::TweenState;
using engine::GameObject;
using engine::Vector3;

namespace {
// What `to` means depends on the kind: an end value for most, the swing for PunchScale.
TweenState Targeted(GameObject* object, Kind kind, detail::Value4 to, float duration) {
    TweenState s;
    s.kind = kind;
    s.to = to;
    s.duration = duration;
    s.target = engine::Ref<engine::Object>(object);
    s.hasTarget = true;
    return s;
}

Tween Add(GameObject* object, Kind kind, detail::Value4 to, float duration) {
    // Stopped here because Targeted sets hasTarget, and the manager would take a null target for a
    // destroyed one.
    if (!object) return {};
    return TweenManager::Current().Add(Targeted(object, kind, to, duration));
}

Tween AddPath(GameObject* object, Kind kind, std::vector<Vector3> waypoints, float duration, PathType type,
              int resolution) {
    if (!object) return {};
    // The end value is left empty: Begin sets it to the last point of the path.
    TweenState s = Targeted(object, kind, {}, duration);
    detail::TweenExtra& x = s.Extra();
    x.waypoints = std::move(waypoints);
    x.pathType = type;
    x.resolution = resolution;
    return TweenManager::Current().Add(std::move(s));
}

Tween AddRotation(GameObject* object, Kind kind, Vector3 euler, float duration, RotateMode mode) {
    if (!object) return {};
    TweenState s = Targeted(object, kind, detail::Pack(euler), duration);
    // Beyond360 keeps the start as read, so 0 to 720 makes two full turns; in Shortest mode the
    // start would shift to 720 and nothing would turn.
    s.beyond360 = mode == RotateMode::Beyond360;
    return TweenManager::Current().Add(std::move(s));
}
}  // namespace

Tween Move(GameObject* object, Vector3 to, float duration) {
    return Add(object, Kind::Position, detail::Pack(to), duration);
}
Tween LocalMove(GameObject* object, Vector3 to, float duration) {
    return Add(object, Kind::LocalPosition, detail::Pack(to), duration);
}
Tween Rotate(GameObject* object, Vector3 euler, float duration, RotateMode mode) {
    return AddRotation(object, Kind::Rotation, euler, duration, mode);
}
Tween LocalRotate(GameObject* object, Vector3 euler, float duration, RotateMode mode) {
    return AddRotation(object, Kind::LocalRotation, euler, duration, mode);
}
Tween Scale(GameObject* object, Vector3 to, float duration) {
    return Add(object, Kind::Scale, detail::Pack(to), duration);
}
Tween Scale(GameObject* object, float to, float duration) { return Scale(object, Vector3{to, to, to}, duration); }

Tween PunchScale(GameObject* object, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!object) return {};
    TweenState s = Targeted(object, Kind::PunchScale, detail::Pack(punch), duration);
    // The punch curve brings its own decay, and another ease would space the oscillations
    // unevenly.
    s.ease = Ease::Linear;
    detail::TweenExtra& x = s.Extra();
    // With 0 oscillations the sine would stay at 0 and the scale would never move.
    x.vibrato = std::max(1, vibrato);
    // At 0.5, swings to the far side reach half the height they would have at 1.
    x.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return TweenManager::Current().Add(std::move(s));
}

// `to` is in the rectangle's own pivot units; without a rectangle nothing is written, though the
// tween keeps its full duration.
Tween Pivot(GameObject* object, engine::Vector2 to, float duration) {
    return Add(object, Kind::Pivot, detail::Pack(to), duration);
}

Tween MovePath(GameObject* object, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    return AddPath(object, Kind::Path, std::move(waypoints), duration, type, resolution);
}
Tween LocalMovePath(GameObject* object, std::vector<Vector3> waypoints, float duration, PathType type,
                    int resolution) {
    return AddPath(object, Kind::LocalPath, std::move(waypoints), duration, type, resolution);
}

// Reaches only tweens of the current engine; those in another engine's manager are untouched.
size_t Kill(std::string_view id, bool complete) { return TweenManager::Current().Kill(id, complete); }
size_t KillTarget(const engine::Object* target, bool complete) {
    return TweenManager::Current().KillTarget(target, complete);
}
// A tween still waiting out its delay counts as well, since only ended records are skipped.
bool IsTweening(std::string_view id) { return TweenManager::Current().IsTweening(id); }
bool IsTweening(const engine::Object* target) { return TweenManager::Current().IsTweening(target); }

}  // namespace tween
