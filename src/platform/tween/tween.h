#pragma once
// Tween: a small value handle to one running tween, and its chainable builder calls:
//   tween::Move(obj, to, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).SetId("pop").OnComplete(fn);
// The tween itself lives in its TweenManager; a handle is just (manager, slot, generation), so copying is free
// and a handle to a finished or killed tween is inert: every call on it does nothing and IsActive() is false.
// Builder calls take effect on the next step, so set them right after creating the tween (delay and relative
// only matter before it starts). A handle may outlive its tween and even its manager: it then reads as ended.
//
// Awaitable: `co_await tween;` in a routine resumes when the tween completes, is killed, or drops because its
// target was destroyed (at once if it already ended).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/tween/ease.h"

namespace tween {

class TweenManager;
namespace detail {
struct TweenState;
}

// How a tween with more than one cycle repeats: from the start each time; back and forth; or each cycle
// starting where the last ended (moving on by the same amount).
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };
// Rotation: the shortest way round to the end angles (default), or the full amount (0 -> 720 spins twice).
enum class RotateMode : uint8_t { Shortest, Beyond360 };

inline constexpr int INFINITE_LOOPS = -1;

class Tween {
public:
    Tween() = default;  // a null handle

    Tween& SetEase(Ease ease);
    // Total number of cycles; -1 (any negative) repeats forever, 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetId(std::string id);
    // The end value is an offset from the value the tween starts from (a rotation then turns by the full amount).
    Tween& SetRelative(bool relative = true);
    // Ties a getter/setter tween to an object: it drops when the object is destroyed, and KillTarget finds it.
    Tween& SetTarget(const engine::Object* target);

    // Callbacks: OnUpdate after each step that changed the value; OnComplete once at the natural end (or on a
    // completing kill); OnKill once whenever the tween ends by completing or by a kill. None runs when the tween
    // drops because its target was destroyed.
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnComplete(engine::Delegate<> callback);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnUpdate(engine::Delegate<> callback);
    Tween& OnKill(std::function<void()> fn);
    Tween& OnKill(engine::Delegate<> callback);

    // Ends the tween now; with complete = true it first jumps to its end value and fires OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const;  // still running or waiting on its delay
    explicit operator bool() const { return IsActive(); }

    // A token completed when the tween ends (already completed for an inactive handle).
    engine::CompletionToken Completion() const;

    bool await_ready() const { return !IsActive(); }
    void await_suspend(engine::Routine::Handle h) const;
    void await_resume() const noexcept {}

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(uint32_t manager, uint32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}
    TweenManager* Manager() const;
    detail::TweenState* State() const;

    uint32_t manager_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace tween
