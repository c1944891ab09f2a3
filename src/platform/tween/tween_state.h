#pragma once
// Internal to the tween library: the per-tween record the manager steps. Hot fields (timing, values, target,
// setter) sit inline in one contiguous array; rarely used parts (id, callbacks, getter ownership, path, punch)
// live behind `extra`, allocated only when needed. Values of every kind travel as four floats (Value4).
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/tween/path.h"
#include "platform/tween/tween.h"

namespace tween::detail {

struct Value4 {
    float v[4] = {0, 0, 0, 0};
};

// Written as a*(1-k) + b*k so k = 0 and k = 1 give a and b exactly.
inline Value4 Lerp4(const Value4& a, const Value4& b, float k) {
    Value4 r;
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] * (1 - k) + b.v[i] * k;
    return r;
}

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, engine::Vector2> ||
                     std::same_as<T, engine::Vector3> || std::same_as<T, engine::Color>;

template <TweenValue T>
Value4 Pack(const T& x) {
    if constexpr (std::same_as<T, float>) return {{x, 0, 0, 0}};
    else if constexpr (std::same_as<T, engine::Vector2>) return {{x.x, x.y, 0, 0}};
    else if constexpr (std::same_as<T, engine::Vector3>) return {{x.x, x.y, x.z, 0}};
    else return {{x.r, x.g, x.b, x.a}};
}

template <TweenValue T>
T Unpack(const Value4& p) {
    if constexpr (std::same_as<T, float>) return p.v[0];
    else if constexpr (std::same_as<T, engine::Vector2>) return {p.v[0], p.v[1]};
    else if constexpr (std::same_as<T, engine::Vector3>) return {p.v[0], p.v[1], p.v[2]};
    else return {p.v[0], p.v[1], p.v[2], p.v[3]};
}

using SetFn = void (*)(void*, const Value4&);
using GetFn = Value4 (*)(void*);

// A user getter/setter pair, type-erased to two plain function pointers over one heap box, so the step loop
// makes a single indirect call per generic tween.
class Accessor {
public:
    Accessor() = default;
    template <TweenValue T, class Getter, class Setter>
    static Accessor Make(Getter getter, Setter setter) {
        using Box = std::pair<Getter, Setter>;
        Accessor a;
        a.box_ = new Box(std::move(getter), std::move(setter));
        a.get_ = [](void* b) { return Pack<T>(static_cast<T>(static_cast<Box*>(b)->first())); };
        a.set_ = [](void* b, const Value4& v) { static_cast<Box*>(b)->second(Unpack<T>(v)); };
        a.destroy_ = [](void* b) { delete static_cast<Box*>(b); };
        return a;
    }
    Accessor(Accessor&& o) noexcept { Swap(o); }
    Accessor& operator=(Accessor&& o) noexcept { Swap(o); return *this; }
    Accessor(const Accessor&) = delete;
    Accessor& operator=(const Accessor&) = delete;
    ~Accessor() { if (destroy_) destroy_(box_); }

    void* Box() const { return box_; }
    SetFn Setter() const { return set_; }
    Value4 Get() const { return get_ ? get_(box_) : Value4{}; }

private:
    void Swap(Accessor& o) {
        std::swap(box_, o.box_);
        std::swap(get_, o.get_);
        std::swap(set_, o.set_);
        std::swap(destroy_, o.destroy_);
    }
    void* box_ = nullptr;
    GetFn get_ = nullptr;
    SetFn set_ = nullptr;
    void (*destroy_)(void*) = nullptr;
};

enum class Kind : uint8_t {
    Value,          // getter/setter
    Position,       // world position
    LocalPosition,
    Rotation,       // world Euler angles
    LocalRotation,
    Scale,          // local scale
    Pivot,          // UI rectangle pivot
    PunchScale,     // from = original scale, to = punch
    Path,           // world path
    LocalPath,
};

struct TweenExtra {
    std::string id;
    engine::Event<> onComplete, onUpdate, onKill;
    std::optional<engine::CompletionToken> token;
    Accessor accessor;
    // Punch
    int vibrato = 10;
    float elasticity = 1;
    // Path: waypoints until the tween starts, then the path from the start point through them.
    std::vector<engine::Vector3> waypoints;
    PathType pathType = PathType::Linear;
    int resolution = 10;
    Path path;
};

// 96 bytes, fields in the order the step loop reads them.
struct TweenState {
    Value4 from, to;
    float duration = 0;
    float time = 0;    // into the current cycle
    float delay = 0;   // left to wait before the first cycle
    int32_t loops = 1; // negative: forever
    int32_t cycle = 0;
    Ease ease = DEFAULT_EASE;
    Kind kind = Kind::Value;
    LoopType loopType = LoopType::Restart;
    bool dead : 1 = false;
    bool hasTarget : 1 = false;
    bool started : 1 = false;
    bool hasUpdate : 1 = false;
    bool relative : 1 = false;
    bool beyond360 : 1 = false;
    SetFn setter = nullptr;
    void* setterBox = nullptr;
    engine::Ref<engine::Object> target;
    std::unique_ptr<TweenExtra> extra;
    uint32_t slot = 0;
    TweenExtra& Extra() {
        if (!extra) extra = std::make_unique<TweenExtra>();
        return *extra;
    }
};

}  // namespace tween::detail
