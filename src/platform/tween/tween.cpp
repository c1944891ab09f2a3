/*
 * Carries out handle calls by finding the tween's state through its manager, changing it if it is
 * still there, and returning the same handle for chaining. The state pointer is looked up anew in
 * each call and not kept, so a handle holds nothing that could dangle.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/tween/tween_manager.h"

namespace tween {

using Callback = engine::Delegate<>;

TweenManager* Tween::Manager() const { return TweenManager::FromId(manager_); }

// Null when the manager is gone or no longer finds this slot and generation; callers must check.
detail::TweenState* Tween::State() const {
    TweenManager* m = Manager();
    return m ? m->Find(slot_, generation_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = State()) s->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* s = State()) {
        s->loops = count < 0 ? INFINITE_LOOPS : std::max(1, count);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Once started, a tween ignores a new delay; a negative one counts as 0.
    if (auto* s = State(); s && !s->started) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto* s = State()) s->Extra().id = std::move(id);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* s = State(); s && !s->started) s->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const engine::Object* target) {
    if (auto* s = State()) {
        s->target = engine::Ref<engine::Object>(const_cast<engine::Object*>(target));
        // Records that a target was set, apart from the reference itself, whose object may be
        // destroyed later.
        s->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (auto* s = State(); s && callback) s->Extra().onComplete.Add(std::move(callback));
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    return fn ? OnComplete(Callback::Lambda(nullptr, std::move(fn))) : *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    if (auto* s = State(); s && callback) {
        s->Extra().onUpdate.Add(std::move(callback));
        // The flag lets a reader of the state learn of update callbacks without going through
        // Extra().
        s->hasUpdate = true;
    }
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    return fn ? OnUpdate(Callback::Lambda(nullptr, std::move(fn))) : *this;
}

Tween& Tween::OnKill(Callback callback) {
    if (auto* s = State(); s && callback) s->Extra().onKill.Add(std::move(callback));
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    return fn ? OnKill(Callback::Lambda(nullptr, std::move(fn))) : *this;
}

void Tween::Kill(bool complete) {
    if (TweenManager* m = Manager()) m->KillOne(slot_, generation_, complete);
}

bool Tween::IsActive() const { return State() != nullptr; }

engine::CompletionToken Tween::Completion() const {
    if (auto* s = State()) {
        auto& token = s->Extra().token;
        // The token is made on first request, so tweens that nobody waits on do without one; later
        // requests return the same token.
        if (!token) token.emplace();
        return *token;
    }
    engine::CompletionToken done;
    done.Complete();
    return done;
}

// If the tween has already ended, Completion hands back a completed token, so the routine isn't
// left waiting on a missing state.
void Tween::await_suspend(engine::Routine::Handle h) const { Completion().await_suspend(h); }

}  // namespace tween
