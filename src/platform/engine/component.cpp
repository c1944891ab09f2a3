/*
 * Moves a component through creation, enabling and disabling, and ties its routines and scheduled
 * calls to its lifetime. Flags record which callbacks have run, so repeated activation does not
 * double them. OnStart is only queued here; the engine's frame loop runs it.
 */
#include "platform/engine/component.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

Component::~Component() {
    if (Engine* e = Engine::CurrentOrNull()) {
        StopAllRoutines();
        e->Calls().CancelAll(this);
    }
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Outside an active object only the flag changes; RunCreateAndEnable reads it on activation.
    if (destroying_ || !created_ || !owner_->ActiveInHierarchy()) return;
    if (value) {
        RunCreateAndEnable();
    } else {
        RunDisable();
    }
}

void Component::RunCreateAndEnable() {
    if (destroying_) return;
    if (!created_) {
        created_ = true;
        OnCreate();
        // OnCreate may have destroyed the component or deactivated its object, so both are checked
        // again.
        if (destroying_ || !owner_->ActiveInHierarchy()) return;
    }
    if (enabled_ && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    }
    // OnEnable may have switched the component off, hence the second look at enabled_.
    if (enabled_ && !started_) Engine::Current().QueueStart(this);
}

void Component::RunDisable() {
    if (!enableCalled_) return;
    // Cleared before the callback, so a disable made from inside OnDisable does nothing.
    enableCalled_ = false;
    OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine& e = Engine::Current();
    auto& sched = e.Routines();
    // Finished handles are swept out only once the list passes 16, which keeps most starts cheap.
    if (routines_.size() > 16) {
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                       [&](RoutineHandle h) { return !sched.IsRunning(h); }),
                        routines_.end());
    }
    if (destroying_) return {};
    RoutineHandle h = sched.Start(std::move(routine), this);
    // The first step has already run, so a short routine may be over and needs no tracking.
    if (sched.IsRunning(h)) routines_.push_back(h);
    return h;
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::CurrentOrNull()) e->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    std::vector<RoutineHandle> mine;
    mine.swap(routines_);
    for (RoutineHandle h : mine) e->Routines().Stop(h);
}

void Component::Schedule(const std::string& key, float seconds, std::function<void()> fn) {
    if (destroying_) return;
    auto& calls = Engine::Current().Calls();
    calls.Schedule(this, key, calls.Now() + seconds, 0, std::move(fn));
}

void Component::ScheduleRepeating(const std::string& key, float delay, float interval, std::function<void()> fn) {
    if (destroying_) return;
    auto& calls = Engine::Current().Calls();
    // Schedule passes 0 for a single call, so a zero or negative interval is raised to stay
    // repeating.
    calls.Schedule(this, key, calls.Now() + delay, interval > 0 ? interval : 0.0001, std::move(fn));
}

void Component::Cancel(const std::string& key) { Engine::Current().Calls().Cancel(this, key); }
void Component::CancelAll() {
    if (Engine* e = Engine::CurrentOrNull()) e->Calls().CancelAll(this);
}
bool Component::IsScheduled(const std::string& key) const { return Engine::Current().Calls().IsScheduled(this, key); }

}  // namespace engine
