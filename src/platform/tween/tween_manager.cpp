/*
 * Turns elapsed time into applied values, once a frame, for each live tween in tweens_, and runs
 * its callbacks. Step reads a tween's start through Begin, computes the value with ValueAt, writes
 * it with Apply and hands finished records to End. Calls that may run callbacks hold a Busy;
 * meanwhile Add queues new records in incoming_ and End only marks records dead. When the
 * outermost Busy goes, Settle removes the dead, merges the queue and updates slots_, through which
 * handles find their records.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

namespace tween {

using detail::Kind;
using detail::TweenState;
using detail::Value4;
using engine::GameObject;
using engine::Object;
using engine::Vector3;

namespace {
// Float time sums drift (30 steps of 1/60 may fall a hair short of 0.5); closer than this counts as reached.
constexpr float TIME_EPSILON = 1e-5f;
constexpr float TWO_PI = 6.28318530718f;

// Every manager gets an id never reused, so a stale handle can tell its manager is gone.
std::vector<TweenManager*>& Registry() {
    // Index 0 is taken by a null entry, so id 0 never leads to a manager and the first one gets id
    // 1.
    static std::vector<TweenManager*> managers{nullptr};
    return managers;
}

// Brings an angle difference into -180..180. Begin uses it to turn the short way: from 350 to 10
// the difference -340 becomes 20, so the start moves to -10 and the turn covers 20 degrees.
float WrapDegrees(float d) { return d - 360.0f * std::round(d / 360.0f); }

// Decaying wave around 0: starts and ends at 0; the lobes on the far side are scaled by elasticity.
float PunchCurve(float e, int vibrato, float elasticity) {
    // Outside 0..1 the fade factor 1 - e would grow past 1 or change sign, so the curve would not
    // die out.
    e = std::clamp(e, 0.0f, 1.0f);
    // One full sine per vibrato: with vibrato 10, e = 0.025 sits on the first peak, and the fade
    // below makes it 0.975.
    float wave = std::sin(e * static_cast<float>(vibrato) * TWO_PI);
    if (wave < 0) wave *= elasticity;
    return wave * (1 - e);
}

bool IsPath(Kind k) { return k == Kind::Path || k == Kind::LocalPath; }
bool IsRotation(Kind k) { return k == Kind::Rotation || k == Kind::LocalRotation; }

// Punch and path values: out of line, so the common lerp path below stays small.
[[gnu::noinline]] Value4 ShapedValue(const TweenState& s, float e, float laps) {
    if (s.kind == Kind::PunchScale) {
        // Here `to` is an offset added to the original scale, not an end value. The curve is 0 at
        // e = 1, so the tween ends exactly on `from`; laps play no part.
        const float c = PunchCurve(e, s.extra->vibrato, s.extra->elasticity);
        Value4 r = s.from;
        for (int i = 0; i < 3; ++i) r.v[i] += s.to.v[i] * c;
        return r;
    }
    Value4 r = detail::Pack(s.extra->path.PointAt(e));
    // Incremental loops shift the whole path by its start-to-end distance once per finished lap,
    // so each lap sets off where the last one ended.
    for (int i = 0; i < 3; ++i) r.v[i] += (s.to.v[i] - s.from.v[i]) * laps;
    return r;
}

[[gnu::noinline]] void ApplyToObject(const TweenState& s, GameObject* go, const Value4& v) {
    switch (s.kind) {
        case Kind::Value: break;
        case Kind::Position:
        case Kind::Path: go->transform().SetPosition(detail::Unpack<Vector3>(v)); break;
        case Kind::LocalPosition:
        case Kind::LocalPath: go->transform().SetLocalPosition(detail::Unpack<Vector3>(v)); break;
        case Kind::Rotation: go->transform().SetEulerAngles(detail::Unpack<Vector3>(v)); break;
        case Kind::LocalRotation: go->transform().SetLocalEulerAngles(detail::Unpack<Vector3>(v)); break;
        case Kind::Scale:
        case Kind::PunchScale: go->transform().SetLocalScale(detail::Unpack<Vector3>(v)); break;
        case Kind::Pivot:
            // An object without a rectangle is skipped; its tween still runs to the end and fires
            // its callbacks.
            if (engine::UiRect* r = go->rect()) r->pivot = detail::Unpack<engine::Vector2>(v);
            break;
    }
}

// Both inlined into the step loop: they run once per tween per frame.
[[gnu::always_inline]] inline Value4 ValueAt(const TweenState& s, int32_t cycle, float t) {
    // Odd Yoyo cycles feed the ease mirrored time, so the way back retraces the way out: cycle 1
    // at t = 0.25 evaluates the ease at 0.75.
    const bool backward = s.loopType == LoopType::Yoyo && (cycle & 1);
    const float e = EaseValue(s.ease, backward ? 1 - t : t);
    // Whole laps are added to the eased fraction and Lerp4 extrapolates: from 0 to 10, halfway
    // through cycle 2 with a linear ease gives k = 2.5 and the value 25.
    const float laps = s.loopType == LoopType::Incremental ? static_cast<float>(cycle) : 0.0f;
    if (s.kind == Kind::PunchScale || IsPath(s.kind)) [[unlikely]]
        return ShapedValue(s, e, laps);
    return detail::Lerp4(s.from, s.to, e + laps);
}

[[gnu::always_inline]] inline void Apply(const TweenState& s, Object* target, const Value4& v) {
    if (s.kind == Kind::Value) {
        if (s.setter) s.setter(s.setterBox, v);
    } else {
        ApplyToObject(s, static_cast<GameObject*>(target), v);
    }
}
}  // namespace

TweenManager::TweenManager() {
    id_ = static_cast<uint32_t>(Registry().size());
    Registry().push_back(this);
}

// No callbacks on the way out: the engine and its objects are being torn down.
TweenManager::~TweenManager() { Registry()[id_] = nullptr; }

TweenManager* TweenManager::FromId(uint32_t id) {
    auto& r = Registry();
    return id < r.size() ? r[id] : nullptr;
}

TweenManager& TweenManager::Current() { return engine::Engine::Current().Service<TweenManager>(); }

void TweenManager::OnStage(engine::FrameStage stage, float dt) {
    if (stage == engine::FrameStage::Tweens) Step(dt);
}

// ---------------------------------------------------------------- records and handles

Tween TweenManager::Add(TweenState state) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        // A reused slot carries the generation Settle raised when it was released, so handles to
        // its former tween no longer match.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    state.slot = slot;
    // Zero loops count as one, and every negative count is stored as -1, meaning forever.
    state.loops = state.loops < 0 ? -1 : std::max(1, state.loops);
    SlotEntry& e = slots_[slot];
    e.used = true;
    // While busy, tweens_ must not grow: a reallocation would invalidate the references held by a
    // running Step or End.
    e.incoming = busy_ > 0;
    if (e.incoming) {
        e.index = static_cast<uint32_t>(incoming_.size());
        incoming_.push_back(std::move(state));
    } else {
        e.index = static_cast<uint32_t>(tweens_.size());
        tweens_.push_back(std::move(state));
    }
    return Tween(id_, slot, e.generation);
}

TweenState* TweenManager::Find(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= slots_.size()) return nullptr;
    const SlotEntry& e = slots_[slot];
    if (!e.used || e.generation != generation) return nullptr;
    TweenState& s = At(e);
    // A record that has ended but still awaits Settle already reads as gone to its handles.
    return s.dead ? nullptr : &s;
}

void TweenManager::KillOne(uint32_t slot, uint32_t generation, bool complete) {
    // Taken before the lookup, so the record cannot move or be freed while End runs its callbacks.
    Busy busy(*this);
    if (TweenState* s = Find(slot, generation)) End(*s, complete ? EndHow::Completed : EndHow::Killed);
}

// ---------------------------------------------------------------- stepping

void TweenManager::Step(float dt) {
    if (busy_ > 0) return;  // a step from inside a callback would re-enter the loop
    Busy busy(*this);
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // tweens_ does not move while busy (new records go to incoming_), so this reference stays valid.
        TweenState& s = tweens_[i];
        if (s.dead) continue;
        Object* target = nullptr;
        if (s.hasTarget) {
            // Checked before the delay, so a destroyed target ends the tween even while it is
            // still waiting.
            target = s.target.Get();
            if (!target) {
                End(s, EndHow::Dropped);
                continue;
            }
        }
        float step = dt;
        if (s.delay > 0) {
            s.delay -= dt;
            if (s.delay > TIME_EPSILON) continue;
            // Time beyond the delay goes into the first step: with 0.01 left and dt 0.016, the
            // tween starts 0.006 in.
            step = std::max(0.0f, -s.delay);
            s.delay = 0;
        }
        if (!s.started) {
            Begin(s, target);
            // Begin may call a user getter, which can kill this very tween.
            if (s.dead) continue;
        }

        s.time += step;
        bool finished = false;
        if (s.time + TIME_EPSILON >= s.duration) {
            // A near-zero duration finishes at once whatever its loop count, which also keeps it
            // out of the divisions by duration.
            if (s.duration <= TIME_EPSILON) {
                finished = true;
            } else {
                // A long frame may cross several cycles: time 2.5 with duration 1 advances 2
                // cycles and leaves 0.5. The cap keeps the cast within int32_t range.
                const float cycles = std::min((s.time + TIME_EPSILON) / s.duration, 1e9f);
                const int32_t advance = std::max(1, static_cast<int32_t>(cycles));
                s.cycle += advance;
                // The epsilon can end a cycle slightly early, which would leave a small negative
                // remainder.
                s.time = std::max(0.0f, s.time - static_cast<float>(advance) * s.duration);
                finished = s.loops >= 0 && s.cycle >= s.loops;
            }
        }
        // The end value comes from the last requested cycle, since s.cycle may have jumped past
        // it. With Yoyo and 2 loops that is cycle 1, which runs backward and so ends at the start.
        const Value4 v = finished ? ValueAt(s, s.loops >= 0 ? s.loops - 1 : s.cycle, 1.0f)
                                  : ValueAt(s, s.cycle, s.time / s.duration);
        Apply(s, target, v);
        if (s.dead) continue;  // a setter may have killed it
        if (s.hasUpdate) {
            // hasUpdate may be set only on a record that has an extra block, as the pointer is not
            // checked here.
            s.extra->onUpdate.Invoke();
            if (s.dead) continue;
        }
        if (finished) End(s, EndHow::Finished);
    }
}

void TweenManager::Begin(TweenState& s, Object* target) {
    // Getter/setter tweens may be tied to any object; every other kind targets a GameObject.
    auto* go = s.kind == Kind::Value ? nullptr : static_cast<GameObject*>(target);
    switch (s.kind) {
        case Kind::Value:
            if (s.extra) s.from = s.extra->accessor.Get();
            break;
        case Kind::Position: s.from = detail::Pack(go->transform().Position()); break;
        case Kind::LocalPosition: s.from = detail::Pack(go->transform().LocalPosition()); break;
        case Kind::Rotation: s.from = detail::Pack(go->transform().EulerAngles()); break;
        case Kind::LocalRotation: s.from = detail::Pack(go->transform().LocalEulerAngles()); break;
        case Kind::Scale:
        case Kind::PunchScale: s.from = detail::Pack(go->transform().LocalScale()); break;
        case Kind::Pivot:
            s.from = detail::Pack(go->rect() ? go->rect()->pivot : engine::Vector2{0.5f, 0.5f});
            break;
        case Kind::Path:
        case Kind::LocalPath: {
            // Each relative waypoint is an offset from the start, not from the waypoint before it:
            // start 5 with offsets 1 and 2 passes through 6 and 7.
            const Vector3 start =
                s.kind == Kind::Path ? go->transform().Position() : go->transform().LocalPosition();
            detail::TweenExtra& x = s.Extra();
            std::vector<Vector3> points;
            points.reserve(x.waypoints.size() + 1);
            points.push_back(start);
            for (const Vector3& w : x.waypoints) points.push_back(s.relative ? start + w : w);
            x.path = Path(points, x.pathType, x.resolution);
            s.from = detail::Pack(start);
            s.to = detail::Pack(points.back());
            break;
        }
    }
    // Relative ends become absolute once the start is known: from 3, by 2, ends at 5. Paths were
    // resolved above, and a punch is an offset by nature.
    if (s.relative && !IsPath(s.kind) && s.kind != Kind::PunchScale)
        for (int i = 0; i < 4; ++i) s.to.v[i] += s.from.v[i];
    // Shortest way round: move the start next to the end, so the end angles come out exactly as asked.
    if (IsRotation(s.kind) && !s.beyond360 && !s.relative)
        for (int i = 0; i < 3; ++i) s.from.v[i] = s.to.v[i] - WrapDegrees(s.to.v[i] - s.from.v[i]);
    s.started = true;
}

void TweenManager::End(TweenState& s, EndHow how) {
    if (s.dead) return;
    if (how == EndHow::Completed) {
        Object* target = s.hasTarget ? s.target.Get() : nullptr;
        if (s.hasTarget && !target) {
            how = EndHow::Dropped;
        } else {
            // Completing a tween still in its delay needs the start value first, because relative
            // ends and paths are only worked out there.
            if (!s.started) Begin(s, target);
            if (s.dead) return;
            // A tween that loops forever has no last cycle, so it jumps to the end of its current
            // one.
            Apply(s, target, ValueAt(s, s.loops >= 0 ? s.loops - 1 : s.cycle, 1.0f));
            if (s.dead) return;
        }
    }
    // Marked before any callback runs, so a callback that kills this tween again returns at the
    // top and nothing fires twice.
    s.dead = true;
    ++dead_;
    // The extra record outlives this call (freed in Settle), even if a callback ends up here again.
    detail::TweenExtra* x = s.extra.get();
    if (!x) return;
    if (how != EndHow::Dropped) {
        if (how != EndHow::Killed) x->onComplete.Invoke();
        x->onKill.Invoke();
    }
    if (x->token) x->token->Complete();
}

// ---------------------------------------------------------------- kills and queries

template <class Match>
size_t TweenManager::KillWhere(Match match, bool complete) {
    Busy busy(*this);
    const EndHow how = complete ? EndHow::Completed : EndHow::Killed;
    size_t ended = 0;
    // Counts are fixed up front, so a tween started by one of the callbacks below survives this
    // call even if it matches.
    const size_t count = tweens_.size(), incomingCount = incoming_.size();
    for (size_t i = 0; i < count; ++i)
        if (!tweens_[i].dead && match(tweens_[i])) {
            End(tweens_[i], how);
            ++ended;
        }
    for (size_t i = 0; i < incomingCount; ++i)
        if (!incoming_[i].dead && match(incoming_[i])) {
            End(incoming_[i], how);
            ++ended;
        }
    return ended;
}

size_t TweenManager::Kill(std::string_view id, bool complete) {
    return KillWhere([id](const TweenState& s) { return s.extra && s.extra->id == id; }, complete);
}

size_t TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    // Ref takes a non-const pointer; this one serves only for comparison.
    const engine::Ref<Object> ref(const_cast<Object*>(target));
    return KillWhere([&ref](const TweenState& s) { return s.hasTarget && s.target == ref; }, complete);
}

size_t TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenState&) { return true; }, complete);
}

bool TweenManager::IsTweening(std::string_view id) const {
    // Ended records stay in the arrays until Settle, so they have to be filtered out.
    auto match = [id](const TweenState& s) { return !s.dead && s.extra && s.extra->id == id; };
    return std::any_of(tweens_.begin(), tweens_.end(), match) ||
           std::any_of(incoming_.begin(), incoming_.end(), match);
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    const engine::Ref<Object> ref(const_cast<Object*>(target));
    auto match = [&ref](const TweenState& s) { return !s.dead && s.hasTarget && s.target == ref; };
    return std::any_of(tweens_.begin(), tweens_.end(), match) ||
           std::any_of(incoming_.begin(), incoming_.end(), match);
}

// dead_ covers both arrays, so subtracting it once is enough.
size_t TweenManager::ActiveCount() const { return tweens_.size() + incoming_.size() - dead_; }

// ---------------------------------------------------------------- tidying

void TweenManager::Settle() {
    ++busy_;  // anything a freed callback's destructor does waits for the next tidy-up
    auto release = [this](TweenState& s) {
        SlotEntry& e = slots_[s.slot];
        e.used = false;
        // Invalidates every handle to the ended tween before the slot can be handed out again.
        ++e.generation;
        freeSlots_.push_back(s.slot);
        // Destroying the extra block may run destructors of user callables that call back into the
        // manager, so it waits until the arrays are consistent.
        if (s.extra) graveyard_.push_back(std::move(s.extra));
    };
    if (dead_ > 0) {
        size_t w = 0;
        for (size_t r = 0; r < tweens_.size(); ++r) {
            if (tweens_[r].dead) {
                release(tweens_[r]);
                continue;
            }
            // Survivors slide down in order, which preserves creation order: in [A, dead, C], C
            // moves from 2 to 1 and its slot index follows.
            if (w != r) tweens_[w] = std::move(tweens_[r]);
            slots_[tweens_[w].slot].index = static_cast<uint32_t>(w);
            ++w;
        }
        tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(w), tweens_.end());
    }
    for (TweenState& s : incoming_) {
        if (s.dead) {
            release(s);
            continue;
        }
        SlotEntry& e = slots_[s.slot];
        e.incoming = false;
        e.index = static_cast<uint32_t>(tweens_.size());
        tweens_.push_back(std::move(s));
    }
    incoming_.clear();
    // Reset before the blocks are freed, so tweens killed by their destructors are counted for the
    // next pass.
    dead_ = 0;
    std::vector<std::unique_ptr<detail::TweenExtra>> freed;
    freed.swap(graveyard_);
    freed.clear();
    --busy_;
    // Those destructors may have killed or added tweens while busy_ was raised; another pass
    // handles them, until nothing is left over.
    if (busy_ == 0 && (dead_ > 0 || !incoming_.empty())) Settle();
}

}  // namespace tween
