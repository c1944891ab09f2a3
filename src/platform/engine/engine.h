#pragma once
// The engine: owns the scene objects, the clock and the frame loop. Feature code reaches it through
// Engine::Current().
//
// One engine, or the process
//   Per engine: objects and components, the clock (time, delta, frame count), routines, scheduled calls,
//   input, scenes, the hidden runner object, and the services (tweens, UI events, cameras, 2D hits, the
//   audio device).
//   Process-wide, outliving any engine: Trace (sink, clock, quiet flag), Random, Resources, Device,
//   PreferenceStore::Current(), platform::Settings, and the handle table behind Ref. They carry over
//   from one engine to the next; tests reset them.
//   Constructing an engine makes it current and points Trace's clock at it; destroying it makes the one
//   before current again, so engines nest like scopes.
//
// Made and torn down
//   Made: routines, scheduled calls, input and scenes with the engine; each service on its first Service<T>(),
//   the runner object on the first Runner().
//   Torn down, in this order: every object, with its OnDisable and OnDestroy (its routines and scheduled calls
//   end with it), while this engine is still current and every service alive; then the services, last made
//   first; then the previous engine becomes current; then routines, calls, input and scenes.
//
// Threads
//   Everything in platform/engine, Trace included, is main-thread only. A worker thread touches only what it
//   owns: the analytics writer its own queue and its own SQLite connection, Device's link-opener reaper the
//   child it waits for. Never engine objects, Ref, routines, services or Trace: what a worker has to report it
//   hands back for the main thread to trace.
//
// Exceptions
//   In a routine it travels up to the parent awaiting it; one that no routine catches is reported as a trace
//   error naming the owner's object, and the frame loop goes on (see routine.h). Elsewhere in a frame
//   (OnFrame, a scheduled call, a service stage) it leaves Step() for the host, with the frame half done.
//
// Frame order (Step), kept stable because behaviour depends on it:
//   1. input          latch pointer/back-key events; services' Input stage (UI pointer events, resource loads)
//   2. pending starts OnStart of components that became enabled and active since the last frame
//   3. OnFrame        every started, enabled, active component, in the order they were added
//   4. routines       NextFrame, then due Seconds (by due time), then Until conditions
//   5. scheduled      due scheduled calls, by due time
//   6. tweens         services' Tweens stage
//   7. end of frame   EndOfFrame routines
//   8. destroys       deferred destruction (and delayed destroys whose time came)
//   9. scene load     a pending scene load
//  10. render         services' Render stage, then the render hook
// While paused (app in the background) frames do not run, engine time stands still and input is dropped
// (input.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scheduled_calls.h"

namespace engine {

enum class FrameStage { Input, Tweens, Render };

// A per-engine service that takes part in frame stages (UI events, tweens, rendering...).
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void OnStage(FrameStage /*stage*/, float /*dt*/) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // Clock
    void Step(float dt);
    void RunFor(float seconds, float dt = 1.0f / 60.0f);
    double Time() const { return time_; }
    float DeltaTime() const { return dt_; }
    uint64_t FrameCount() const { return frame_; }

    // Objects
    GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    std::vector<GameObject*> Roots() const;
    // First active object with this name, depth-first over the roots.
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (!r->hidden)
                if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            if (!r->hidden)
                for (auto* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // Subsystems
    RoutineScheduler& Routines() { return routines_; }
    ScheduledCalls& Calls() { return calls_; }
    Input& input() { return input_; }
    SceneManager& Scenes() { return scenes_; }
    // A hidden object kept across loads whose component runs routines for static services.
    Component& Runner();

    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        std::unique_ptr<T> made;
        if constexpr (std::is_constructible_v<T, Engine&>)
            made = std::make_unique<T>(*this);
        else
            made = std::make_unique<T>();
        T& ref = *made;
        services_.emplace(std::type_index(typeid(T)), made.get());
        serviceOrder_.push_back(std::move(made));
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    void SetRenderHook(std::function<void(Engine&)> hook) { renderHook_ = std::move(hook); }

    // App state
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    void Quit();  // OnQuit on every component, once; the host loop then ends
    bool QuitRequested() const { return quit_; }

    // Internal (objects and components call these).
    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);
    template <class F>
    void ForEachComponent(F&& f) {
        std::vector<Ref<Component>> snapshot = components_;
        for (auto& r : snapshot)
            if (Component* c = r.Get()) f(c);
    }

private:
    void RunPendingStarts();
    void RunFrameCallbacks(float dt);
    void ProcessDestroys();
    void TearDown(GameObject* object);
    void TearDownComponent(Component* c);
    void Delete(GameObject* object);
    void UnloadScene();
    void RunStage(FrameStage stage, float dt);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<Component>> components_;
    size_t deadComponents_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<std::pair<Ref<GameObject>, double>> delayedDestroys_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    RoutineScheduler routines_;
    ScheduledCalls calls_;
    Input input_;
    SceneManager scenes_;
    std::unordered_map<std::type_index, EngineService*> services_;
    std::vector<std::unique_ptr<EngineService>> serviceOrder_;
    std::function<void(Engine&)> renderHook_;
    Ref<Component> runner_;
    double time_ = 0;
    float dt_ = 0;
    uint64_t frame_ = 0;
    bool paused_ = false;
    bool quit_ = false;
    Engine* previous_ = nullptr;
};

// Shorthands for feature code.
inline void Destroy(GameObject* o, float delay = 0) { Engine::Current().Destroy(o, delay); }
inline void Destroy(Component* c) { Engine::Current().Destroy(c); }
inline void DestroyImmediate(GameObject* o) { Engine::Current().DestroyImmediate(o); }
inline void DontDestroyOnLoad(GameObject* o) { Engine::Current().DontDestroyOnLoad(o); }

}  // namespace engine
