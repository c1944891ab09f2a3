#pragma once
// Owns every running routine's coroutine frame and resumes them in the frame loop (see routine.h for the
// timing rules). One scheduler per engine.
#include <cstdint>
#include <exception>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine's frame, runs its first step, and returns its handle (which may already be finished).
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return running_; }

    // Frame stages.
    void StepRoutines(double now, uint64_t frame);
    void StepEndOfFrame();

    // Used by the awaitables.
    void WaitSeconds(RoutineHandle h, float seconds);
    void WaitNextFrame(RoutineHandle h);
    void WaitEndOfFrame(RoutineHandle h);
    void WaitUntil(RoutineHandle h, std::function<bool()> predicate);
    void WaitForRoutine(RoutineHandle waiter, RoutineHandle target);
    // Starts `child` on behalf of `parent`; false when the child already ended (the parent goes on at once).
    bool StartChild(Routine::Handle child, RoutineHandle parent);
    void Wake(RoutineHandle h);  // resume now if still waiting

    void SetClock(double now, uint64_t frame) { now_ = now; frame_ = frame; }

private:
    struct Slot {
        Routine::Handle frame = nullptr;
        uint32_t generation = 1;
        Ref<Component> owner;
        bool hasOwner = false;
        bool running = false;       // inside resume()
        bool stopRequested = false;
        RoutineHandle child;        // awaited child, stopped with this routine
        std::vector<RoutineHandle> waiters;
        std::function<bool()> until;
        uint64_t waitFrame = 0;     // frame in which the current wait began
        uint64_t waitSeq = 0;       // bumps on every wait, so stale queue entries are ignored
    };
    struct Timed {
        double wake;
        uint64_t order;
        RoutineHandle handle;
        uint64_t seq;
        bool operator>(const Timed& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
    };
    struct Queued {
        RoutineHandle handle;
        uint64_t seq;
    };

    Slot* Get(RoutineHandle h);
    const Slot* Get(RoutineHandle h) const;
    RoutineHandle Allocate(Routine::Handle frame, Component* owner);
    void Resume(RoutineHandle h);
    void Finish(RoutineHandle h);
    void Release(RoutineHandle h);
    uint64_t BeginWait(RoutineHandle h);
    bool StillWaiting(const Queued& q) const;
    static std::string OwnerName(const Slot& s);
    static void Report(const std::exception_ptr& error, const std::string& owner);

    std::vector<Slot> slots_{Slot{}};
    std::vector<uint32_t> free_;
    size_t running_ = 0;
    std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>> timed_;
    std::vector<Queued> nextFrame_;
    std::vector<Queued> endOfFrame_;
    std::vector<Queued> until_;
    uint64_t order_ = 0;
    double now_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
