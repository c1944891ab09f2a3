/*
 * Owns the root objects and services, advances them through a fixed order of stages each frame,
 * and destroys them. Destroy only queues an object or component; DestroyImmediate runs its
 * callbacks and then frees it. Queues and work lists mostly hold Ref handles, which read as null
 * once their target is gone, because a callback may delete things still waiting. Engines nest: the
 * newest is current and puts the previous one back when it ends, so they must be destroyed in
 * reverse order of creation.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/resources.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {
Engine*& CurrentSlot() {
    static Engine* current = nullptr;
    return current;
}

class RunnerComponent final : public Component {};
}  // namespace

Engine::Engine() {
    previous_ = CurrentSlot();
    CurrentSlot() = this;
    Trace::SetClock([this] { return time_; });
    scenes_.SetUnloader([this] { UnloadScene(); });
}

Engine::~Engine() {
    // Tear every object down with its callbacks, then drop services (tweens may still name objects), last made
    // first, so a service outlives those made after it.
    std::vector<GameObject*> roots;
    // Copied because DestroyImmediate erases from roots_.
    for (auto& r : roots_) roots.push_back(r.get());
    for (auto* r : roots) DestroyImmediate(r);
    while (!serviceOrder_.empty()) {
        // Removed from both lists before it is destroyed, so neither names a service whose
        // destructor is running.
        std::unique_ptr<EngineService> last = std::move(serviceOrder_.back());
        serviceOrder_.pop_back();
        std::erase_if(services_, [&](const auto& entry) { return entry.second == last.get(); });
        last.reset();
    }
    // Left until now so that callbacks and service destructors above can still reach this engine.
    CurrentSlot() = previous_;
    if (previous_) {
        Engine* prev = previous_;
        // The clock set in the constructor captured this engine and would read freed memory if it
        // stayed.
        Trace::SetClock([prev] { return prev->time_; });
    } else {
        Trace::SetClock(nullptr);
    }
}

Engine& Engine::Current() {
    assert(CurrentSlot() && "no engine");
    return *CurrentSlot();
}
Engine* Engine::CurrentOrNull() { return CurrentSlot(); }

// ---------------------------------------------------------------- frame loop

void Engine::Step(float dt) {
    // A paused engine does not advance at all: time and frame number stand still and nothing
    // renders.
    if (paused_ || quit_) return;
    ++frame_;
    time_ += dt;
    dt_ = dt;
    // Both get the new time before any stage runs, so work started during this frame is measured
    // from it.
    routines_.SetClock(time_, frame_);
    calls_.SetClock(time_, frame_);

    input_.BeginFrame();
    Resources::Pump();
    RunStage(FrameStage::Input, dt);
    // Ahead of the frame callbacks, so a component gets OnStart and its first OnFrame in the same
    // frame.
    RunPendingStarts();
    RunFrameCallbacks(dt);
    routines_.StepRoutines(time_, frame_);
    calls_.Step(time_, frame_);
    RunStage(FrameStage::Tweens, dt);
    routines_.StepEndOfFrame();
    // An object destroyed during OnFrame still exists for routines and tweens, but is gone before
    // the render stage.
    ProcessDestroys();
    scenes_.Step(frame_);
    RunStage(FrameStage::Render, dt);
    if (renderHook_) renderHook_(*this);
}

void Engine::RunFor(float seconds, float dt) {
    // Rounds to the nearest whole frame: 1.04 s at 0.1 gives 10.9, cut to 10. dt must be above
    // zero.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames && !quit_; ++i) Step(dt);
}

void Engine::RunStage(FrameStage stage, float dt) {
    // Goes by index because a service may add another while running, which can move the vector's
    // storage; the new one is reached in the same pass.
    for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnStage(stage, dt);
}

void Engine::RunPendingStarts() {
    std::vector<Ref<Component>> queue;
    // Starts queued from inside an OnStart land in the emptied list and wait for the next frame.
    queue.swap(startQueue_);
    for (auto& r : queue) {
        Component* c = r.Get();
        if (!c) continue;
        // Cleared before the checks, or a component skipped here could never be queued again.
        c->startQueued_ = false;
        if (c->started_ || c->destroying_) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again when it becomes enabled and active
        c->started_ = true;
        c->OnStart();
    }
}

void Engine::RunFrameCallbacks(float dt) {
    // Fixed up front: components added by a callback wait until the next frame.
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i].Get();
        if (!c) continue;
        if (c->started_ && !c->destroying_ && c->IsActiveAndEnabled()) c->OnFrame(dt);
    }
    // Compact the list once most entries are dead.
    if (deadComponents_ > 64 && deadComponents_ * 2 > components_.size()) {
        // Runs after the loop because it shifts indexes. With 65 dead entries out of 120 it
        // sweeps; with 65 out of 200 it waits.
        components_.erase(std::remove_if(components_.begin(), components_.end(),
                                         [](const Ref<Component>& r) { return !r; }),
                          components_.end());
        deadComponents_ = 0;
    }
}

void Engine::RegisterComponent(Component* c) { components_.emplace_back(c); }

void Engine::QueueStart(Component* c) {
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
}

// Made on first use and again if it was destroyed. Being hidden keeps it out of Roots and Find,
// and the keep flag carries it through scene changes.
Component& Engine::Runner() {
    if (Component* r = runner_.Get()) return *r;
    GameObject* o = CreateObject("[Runner]");
    o->hidden = true;
    DontDestroyOnLoad(o);
    runner_ = o->AddComponent<RunnerComponent>();
    return *runner_.Get();
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> o(new GameObject(std::move(name)));
    GameObject* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    return raw;
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

// Hands ownership to the caller, so dropping the result deletes the object. Returns null when it
// is not a root.
std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject* object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == object) {
            std::unique_ptr<GameObject> out = std::move(*it);
            roots_.erase(it);
            return out;
        }
    return nullptr;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        if (!r->hidden) out.push_back(r.get());
    return out;
}

GameObject* Engine::Find(std::string_view name) const {
    for (auto& r : roots_) {
        // A hidden or inactive root is skipped with everything below it.
        if (r->hidden || !r->ActiveSelf()) continue;
        if (r->name == name) return r.get();
        if (GameObject* found = r->FindDeep(name, false)) return found;
    }
    return nullptr;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // UnloadScene looks at roots only, so keeping one object keeps its whole tree.
    GameObject* root = object->Root();
    root->keepAcrossLoads_ = true;
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->destroying_) return;
    if (delay > 0) {
        // The deadline is in engine time, so it does not come closer while paused.
        delayedDestroys_.emplace_back(object, time_ + delay);
        return;
    }
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object || object->destroying_) return;
    // Callbacks run while the whole tree still exists; memory is released only afterwards.
    TearDown(object);
    Delete(object);
}

void Engine::DestroyImmediate(Component* c) {
    if (!c || c->destroying_) return;
    TearDownComponent(c);
    GameObject* owner = c->owner_;
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            doomed.reset();
            return;
        }
}

void Engine::TearDownComponent(Component* c) {
    // Set first: from here SetEnabled runs no callbacks, and new routines and scheduled calls are
    // turned away.
    c->destroying_ = true;
    ++deadComponents_;
    c->RunDisable();
    if (c->created_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    }
    c->StopAllRoutines();
    c->CancelAll();
}

// Children first, then the object's own components; the tree is marked first so nothing re-enters.
void Engine::TearDown(GameObject* object) {
    object->destroying_ = true;
    // Held as Refs because one child's callbacks may delete a sibling.
    std::vector<Ref<GameObject>> children;
    for (auto& ch : object->children_) children.emplace_back(ch.get());
    for (auto& ref : children)
        if (GameObject* ch = ref.Get()) TearDown(ch);
    // The size is read again each time, so a component added by a callback is torn down too.
    for (size_t i = 0; i < object->components_.size(); ++i) TearDownComponent(object->components_[i].get());
}

// Takes the object out of its owner's list before freeing it, so the list does not hold it while
// destructors run.
void Engine::Delete(GameObject* object) {
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object->parent_) {
        auto& list = parent->children_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == object) {
                owned = std::move(*it);
                list.erase(it);
                break;
            }
    } else {
        owned = ReleaseRoot(object);
    }
    owned.reset();
}

void Engine::ProcessDestroys() {
    if (!delayedDestroys_.empty()) {
        for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
            // The slack absorbs rounding: with a deadline of 2.0, a clock at 1.9999995 already
            // counts as due.
            if (it->second <= time_ + 1e-6) {
                if (GameObject* o = it->first.Get()) destroyQueue_.emplace_back(o);
                it = delayedDestroys_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // OnDestroy may queue more; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Each pass works on swapped-out lists, so callbacks can queue more without disturbing the
        // loops. Something queued twice is destroyed once, since its second Ref reads null.
        std::vector<Ref<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& r : comps)
            if (Component* c = r.Get()) DestroyImmediate(c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (auto& r : objects)
            if (GameObject* o = r.Get()) DestroyImmediate(o);
    }
}

void Engine::UnloadScene() {
    // Gathered first because destroying a root changes roots_, and one root's callbacks may delete
    // another.
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->keepAcrossLoads_) doomed.emplace_back(r.get());
    for (auto& ref : doomed)
        if (GameObject* o = ref.Get()) DestroyImmediate(o);
}

// ---------------------------------------------------------------- app state

void Engine::SetPaused(bool paused) {
    // Setting the same state again sends no OnPause.
    if (paused_ == paused) return;
    paused_ = paused;
    input_.SetBackground(paused);
    ForEachComponent([paused](Component* c) {
        if (c->created_ && !c->destroying_) c->OnPause(paused);
    });
}

// Components hear OnQuit while quit_ is still false; after that Step and RunFor do no more work.
// Objects stay alive until the destructor.
void Engine::Quit() {
    if (quit_) return;
    ForEachComponent([](Component* c) {
        if (c->created_ && !c->destroying_) c->OnQuit();
    });
    quit_ = true;
}

}  // namespace engine
