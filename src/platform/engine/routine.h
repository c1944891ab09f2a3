#pragma once
// Timed routines as C++20 coroutines:
//   Routine Blink() { for (;;) { co_await Seconds(0.5f); Toggle(); } }
//   RoutineHandle h = component->StartRoutine(Blink());
// Starting a routine runs its first step at once, up to its first co_await. The frame loop resumes it later,
// in the "routines" stage: NextFrame() in the next frame; Seconds(s) in the first frame whose engine time is
// at least start + s (never the same frame); Until(pred) in the first later frame in which pred() holds;
// EndOfFrame() at the end of the current frame. co_await on another Routine starts it as a child and resumes
// the parent as soon as the child ends; co_await WaitFor(handle) waits for an already running routine;
// co_await on a CompletionToken (tweens expose one) waits until it is completed.
// A routine belongs to the component that started it and ends when that component is destroyed: its frame is
// destroyed while suspended (destroying is cancelling). Stopping a parent stops the child it awaits.
// Waiting on seconds costs nothing per frame while nothing wakes (a time-ordered heap).
//
// Exceptions end the routine that throws them and travel up, as with a function call:
// - a child's exception is rethrown in its parent at the co_await that started it, so the parent can catch it
//   and go on, or let it end the parent too;
// - an Until condition that throws rethrows at that routine's co_await Until;
// - an exception no routine catches is reported once, as a trace error naming the owner's object, and the
//   frame goes on (other routines are not touched);
// - WaitFor and CompletionToken only wait: a routine waited on that fails is reported on its own, and the
//   waiter resumes as usual.
//
// GCC 12 can destroy a temporary in a co_await operand twice: build an Until condition that owns anything
// (a shared_ptr capture) as a named local first (`const std::function<bool()> done = ...; co_await Until(done);`).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class RoutineScheduler;
class Component;

struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Throws what the scheduler handed over while this routine was suspended (a child's failure).
        void RethrowResumeError() {
            if (resumeError) std::rethrow_exception(std::exchange(resumeError, nullptr));
        }

        RoutineScheduler* scheduler = nullptr;
        RoutineHandle self;
        std::exception_ptr error;        // what ended this routine
        std::exception_ptr resumeError;  // to rethrow at the co_await it is suspended in
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_), parent_(o.parent_) { o.h_ = nullptr; o.parent_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine from a routine: it runs as a child of the awaiting one; its exception rethrows here.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const {
        if (parent_) parent_.promise().RethrowResumeError();
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_ = nullptr;
    Handle parent_ = nullptr;  // set while awaited
};

struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const {
        if (waiter) waiter.promise().RethrowResumeError();
    }
    Routine::Handle waiter = nullptr;
};

struct WaitFor {
    RoutineHandle routine;
    explicit WaitFor(RoutineHandle r) : routine(r) {}
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// A one-shot "done" flag that routines can await (a tween, a download, a dialog answer).
class CompletionToken {
public:
    CompletionToken();
    void Complete();
    bool IsCompleted() const { return state_->done; }

    bool await_ready() const noexcept { return state_->done; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    struct State {
        bool done = false;
        std::vector<std::pair<RoutineScheduler*, RoutineHandle>> waiters;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
