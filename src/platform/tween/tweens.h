#pragma once
// The tween shortcuts feature code calls. Each makes one tween in the current engine's TweenManager and returns
// its handle for chaining (see tween.h). The target is held by Ref: a tween whose object is destroyed drops
// silently. A null object gives a null handle. Start values are read when the tween starts (after its delay).
// Every tween eases with OutQuad unless told otherwise, except PunchScale, which is Linear.
#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/tween/path.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_state.h"

namespace tween {

// Transform and rectangle.
Tween Move(engine::GameObject* object, engine::Vector3 to, float duration);       // world position
Tween LocalMove(engine::GameObject* object, engine::Vector3 to, float duration);
Tween Rotate(engine::GameObject* object, engine::Vector3 euler, float duration,  // world Euler angles
             RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(engine::GameObject* object, engine::Vector3 euler, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween Scale(engine::GameObject* object, engine::Vector3 to, float duration);      // local scale
Tween Scale(engine::GameObject* object, float to, float duration);
// Shakes the local scale by up to `punch` and back: `vibrato` oscillations over the duration, decaying to the
// original scale; elasticity 0..1 scales the swing to the other side of the original (0: never below it).
Tween PunchScale(engine::GameObject* object, engine::Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);
Tween Pivot(engine::GameObject* object, engine::Vector2 to, float duration);      // needs a UI rectangle

// Paths from the current position through the waypoints, at constant speed; `resolution` samples per segment.
Tween MovePath(engine::GameObject* object, std::vector<engine::Vector3> waypoints, float duration,
               PathType type = PathType::Linear, int resolution = 10);
Tween LocalMovePath(engine::GameObject* object, std::vector<engine::Vector3> waypoints, float duration,
                    PathType type = PathType::Linear, int resolution = 10);

// Any float, Vector2, Vector3 or Color through a getter and a setter:
//   tween::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.5f).SetTarget(owner);
// The callables are kept until the tween ends; tie them to an object with SetTarget when they reach one.
template <class Getter>
using ValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

template <class Getter, class Setter>
    requires detail::TweenValue<ValueOf<Getter>> && std::invocable<Setter&, ValueOf<Getter>>
Tween To(Getter getter, Setter setter, std::type_identity_t<ValueOf<Getter>> end, float duration) {
    using T = ValueOf<Getter>;
    detail::TweenState s;
    s.kind = detail::Kind::Value;
    s.to = detail::Pack<T>(end);
    s.duration = duration;
    detail::TweenExtra& x = s.Extra();
    x.accessor = detail::Accessor::Make<T>(std::move(getter), std::move(setter));
    s.setterBox = x.accessor.Box();
    s.setter = x.accessor.Setter();
    return TweenManager::Current().Add(std::move(s));
}

// Kills and queries on the current engine's tweens (see TweenManager).
size_t Kill(std::string_view id, bool complete = false);
size_t KillTarget(const engine::Object* target, bool complete = false);
bool IsTweening(std::string_view id);
bool IsTweening(const engine::Object* target);

}  // namespace tween
