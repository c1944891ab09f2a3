/*
 * The awaiters read the scheduler and their own handle from the suspended routine's promise and
 * register the wait through them. A Routine owns its coroutine frame until Release() hands it to
 * the scheduler, and destroys it otherwise. A CompletionToken keeps its own list of waiters and
 * wakes them itself.
 */
#include "platform/engine/routine.h"

#include "platform/engine/routine_scheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, nullptr);
        parent_ = std::exchange(o.parent_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::await_suspend(Handle parent) {
    parent_ = parent;
    // False means the child already ended in its first step, so the parent goes on without
    // suspending.
    return parent.promise().scheduler->StartChild(Release(), parent.promise().self);
}

void Seconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitSeconds(h.promise().self, seconds); }
void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitNextFrame(h.promise().self); }
void EndOfFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitEndOfFrame(h.promise().self); }
void Until::await_suspend(Routine::Handle h) {
    waiter = h;
    h.promise().scheduler->WaitUntil(h.promise().self, std::move(predicate));
}

bool WaitFor::await_ready() const {
    // Readiness is decided in await_suspend, where the scheduler is known.
    return !routine;
}
void WaitFor::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitForRoutine(h.promise().self, routine);
}

CompletionToken::CompletionToken() : state_(std::make_shared<State>()) {}

void CompletionToken::Complete() {
    if (state_->done) return;
    state_->done = true;
    // Moved out first: a woken routine may drop the token, and the loop touches only this local.
    auto waiters = std::move(state_->waiters);
    state_->waiters.clear();
    for (auto& [scheduler, handle] : waiters) scheduler->Wake(handle);
}

void CompletionToken::await_suspend(Routine::Handle h) const {
    state_->waiters.emplace_back(h.promise().scheduler, h.promise().self);
}

}  // namespace engine
