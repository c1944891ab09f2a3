/*
 * Runs routines from a table of slots, each holding one coroutine frame. Starting one takes a slot
 * and runs the first step at once; a co_await then files its handle, and a later frame step or the
 * end of another routine resumes it. Queue entries stay behind when a wait ends: the slot's
 * generation and waitSeq show which are stale. Resuming a routine can start others and move the
 * slots, so a Slot pointer must be fetched again with Get afterwards.
 */
#include "platform/engine/routine_scheduler.h"

#include <string>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {
// Engine time accumulates 1/60 steps; allow for the rounding so Seconds(1) wakes after 60 frames, not 61.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].frame) slots_[i].frame.destroy();
}

// A handle may outlive its routine: Release raises the generation, so handle {3, 5} gives nullptr
// once slot 3 is at generation 6, even if the slot is in use again.
RoutineScheduler::Slot* RoutineScheduler::Get(RoutineHandle h) {
    if (h.slot == 0 || h.slot >= slots_.size()) return nullptr;
    Slot& s = slots_[h.slot];
    return (s.frame && s.generation == h.generation) ? &s : nullptr;
}
const RoutineScheduler::Slot* RoutineScheduler::Get(RoutineHandle h) const {
    return const_cast<RoutineScheduler*>(this)->Get(h);
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const { return Get(h) != nullptr; }

RoutineHandle RoutineScheduler::Allocate(Routine::Handle frame, Component* owner) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    Slot& s = slots_[index];
    s.frame = frame;
    s.owner = owner;
    s.hasOwner = owner != nullptr;
    s.running = s.stopRequested = false;
    s.child = {};
    s.waiters.clear();
    s.until = nullptr;
    RoutineHandle h{index, s.generation};
    // The awaiters read both fields at the first co_await, so they must be set before the frame is
    // resumed.
    frame.promise().scheduler = this;
    frame.promise().self = h;
    ++running_;
    return h;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    RoutineHandle h = Allocate(frame, owner);
    Resume(h);
    return h;
}

bool RoutineScheduler::StartChild(Routine::Handle child, RoutineHandle parent) {
    Slot* p = Get(parent);
    Component* owner = (p && p->hasOwner) ? p->owner.Get() : nullptr;
    RoutineHandle c = Allocate(child, owner);
    // Set before the child runs, because it may fail in its first step and Finish hands the
    // exception only to a waiter whose child it is. The parent is looked up again since Allocate
    // can move the slots.
    if ((p = Get(parent))) p->child = c;
    Get(c)->waiters.push_back(parent);
    Resume(c);
    if (IsRunning(c)) return true;
    if ((p = Get(parent))) p->child = {};
    return false;
}

void RoutineScheduler::Resume(RoutineHandle h) {
    Slot* s = Get(h);
    // A parent still inside its co_await counts as running, so a child that ends at once doesn't
    // re-enter it; StartChild returns false and the parent goes on by itself.
    if (!s || s->running) return;
    if (s->hasOwner && !s->owner) {  // owner gone without stopping us (defensive)
        Release(h);
        return;
    }
    s->running = true;
    ++s->waitSeq;  // whatever queue entry woke us is now stale
    s->until = nullptr;
    Routine::Handle frame = s->frame;
    frame.resume();
    s = Get(h);  // slots_ may have grown while it ran
    s->running = false;
    // Stop came while the routine ran; only now is its frame suspended and may be destroyed.
    if (s->stopRequested) {
        Release(h);
        return;
    }
    if (frame.done()) Finish(h);
}

void RoutineScheduler::Finish(RoutineHandle h) {
    Slot* s = Get(h);
    // Error, owner name and waiters are taken out first, since Release destroys the promise and
    // clears the slot.
    std::exception_ptr error = s->frame.promise().error;
    std::string owner = OwnerName(*s);
    std::vector<RoutineHandle> waiters = std::move(s->waiters);
    Release(h);
    // The parent awaiting this routine as its child takes the exception; only one nobody awaits is reported.
    for (RoutineHandle w : waiters) {
        Slot* ws = Get(w);
        if (!ws || ws->child != h) continue;
        ws->child = {};
        if (error) ws->frame.promise().resumeError = std::exchange(error, nullptr);
    }
    if (error) Report(error, owner);
    for (RoutineHandle w : waiters) Resume(w);
}

std::string RoutineScheduler::OwnerName(const Slot& s) {
    if (!s.hasOwner) return "a routine with no owner";
    const Component* c = s.owner.Get();
    const GameObject* o = c ? c->gameObject() : nullptr;
    return o ? "a routine on '" + o->name + "'" : "a routine whose owner is gone";
}

void RoutineScheduler::Report(const std::exception_ptr& error, const std::string& owner) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Trace::Error(owner + " failed: " + e.what());
    } catch (...) {
        Trace::Error(owner + " failed");
    }
}

void RoutineScheduler::Release(RoutineHandle h) {
    Slot* s = Get(h);
    if (!s) return;
    RoutineHandle child = s->child;
    Routine::Handle frame = s->frame;
    // The slot is emptied and its generation raised before the frame is destroyed: destructors of
    // the routine's locals may call Stop or Start, and must find the old handle dead.
    s->frame = nullptr;
    s->waiters.clear();
    s->until = nullptr;
    s->owner.Reset();
    ++s->generation;
    free_.push_back(h.slot);
    --running_;
    frame.destroy();
    // A suspended child releases its own child in turn, so a chain of awaits ends together; a
    // running one is only flagged.
    if (child) Stop(child);
}

void RoutineScheduler::Stop(RoutineHandle h) {
    Slot* s = Get(h);
    if (!s) return;
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    Release(h);
}

// Returns the number that marks this wait. Resume raises waitSeq too, so an entry queued with 4 is
// ignored once the count is 5.
uint64_t RoutineScheduler::BeginWait(RoutineHandle h) {
    Slot* s = Get(h);
    s->waitFrame = frame_;
    return ++s->waitSeq;
}

bool RoutineScheduler::StillWaiting(const Queued& q) const {
    const Slot* s = Get(q.handle);
    return s && !s->running && s->waitSeq == q.seq;
}

void RoutineScheduler::WaitSeconds(RoutineHandle h, float seconds) {
    uint64_t seq = BeginWait(h);
    // now_ is the time of the latest StepRoutines: Seconds(0.5) begun in a step at 2.0 is due at
    // 2.5.
    timed_.push(Timed{now_ + static_cast<double>(seconds), order_++, h, seq});
}
void RoutineScheduler::WaitNextFrame(RoutineHandle h) { nextFrame_.push_back({h, BeginWait(h)}); }
void RoutineScheduler::WaitEndOfFrame(RoutineHandle h) { endOfFrame_.push_back({h, BeginWait(h)}); }
void RoutineScheduler::WaitUntil(RoutineHandle h, std::function<bool()> predicate) {
    uint64_t seq = BeginWait(h);
    Get(h)->until = std::move(predicate);
    until_.push_back({h, seq});
}
void RoutineScheduler::WaitForRoutine(RoutineHandle waiter, RoutineHandle target) {
    BeginWait(waiter);
    if (Slot* t = Get(target)) {
        t->waiters.push_back(waiter);
    } else {
        // Already ended: go on in the next frame rather than re-entering the waiter from its own suspend.
        nextFrame_.push_back({waiter, Get(waiter)->waitSeq});
    }
}

void RoutineScheduler::Wake(RoutineHandle h) {
    Slot* s = Get(h);
    if (!s || s->running) return;
    Resume(h);
}

void RoutineScheduler::StepRoutines(double now, uint64_t frame) {
    now_ = now;
    frame_ = frame;

    std::vector<Queued> next;
    // Swapped out so that a routine awaiting NextFrame again joins the new list, not the one being
    // walked.
    next.swap(nextFrame_);
    for (const Queued& q : next) {
        if (!StillWaiting(q)) continue;
        if (Get(q.handle)->waitFrame < frame)
            Resume(q.handle);
        else
            nextFrame_.push_back(q);
    }

    std::vector<Timed> due, later;
    while (!timed_.empty() && timed_.top().wake <= now + TIME_EPSILON) {
        Timed t = timed_.top();
        timed_.pop();
        Queued q{t.handle, t.seq};
        if (!StillWaiting(q)) continue;
        // Seconds(0) begun earlier in this step is already due, but must wait for the next frame.
        // Such entries are set aside, since pushing them back inside the loop would pop them again
        // without end.
        if (Get(t.handle)->waitFrame >= frame)
            later.push_back(t);
        else
            due.push_back(t);
    }
    for (const Timed& t : later) timed_.push(t);
    for (const Timed& t : due)
        if (StillWaiting({t.handle, t.seq})) Resume(t.handle);

    if (!until_.empty()) {
        std::vector<Queued> polls;
        polls.swap(until_);
        for (const Queued& q : polls) {
            if (!StillWaiting(q)) continue;
            Slot* s = Get(q.handle);
            if (s->waitFrame >= frame) {
                until_.push_back(q);
                continue;
            }
            // Held outside the slot while it runs: it may start routines (slots_ grows) or stop its own.
            std::function<bool()> until = std::move(s->until);
            s->until = nullptr;
            bool ready = false;
            try {
                ready = !until || until();
            } catch (...) {
                // The routine meets it at its co_await Until, like any exception of its own.
                if (Slot* again = Get(q.handle))
                    again->frame.promise().resumeError = std::current_exception();
                else
                    Report(std::current_exception(), "the wait condition of a stopped routine");
                // Resuming is what lets await_resume rethrow the error; for a stopped routine
                // Resume finds no slot and does nothing.
                ready = true;
            }
            if (ready) {
                // The condition may have stopped its own routine, so it is put back only if the
                // wait still stands.
                Resume(q.handle);
            } else if (StillWaiting(q)) {
                Get(q.handle)->until = std::move(until);
                until_.push_back(q);
            }
        }
    }
}

// There is no frame check: waits begun this frame resume in it, while one begun during this pass
// is left for the next.
void RoutineScheduler::StepEndOfFrame() {
    std::vector<Queued> list;
    list.swap(endOfFrame_);
    for (const Queued& q : list)
        if (StillWaiting(q)) Resume(q.handle);
}

}  // namespace engine
