#pragma once
// Behaviour attached to a scene object. Lifecycle, in this order for one component:
//   OnCreate   once, when its object is first active in the hierarchy (at AddComponent if it already is)
//   OnEnable   after OnCreate, and whenever it becomes enabled and active again
//   OnStart    once, in the "pending starts" stage of the first frame it is enabled and active
//   OnFrame    every frame while enabled and active
//   OnDisable  when it stops being enabled and active (also before OnDestroy)
//   OnDestroy  once, when it or its object is destroyed (only if OnCreate ran)
//   OnPause(bool) / OnQuit: the app goes to the background and back / the app quits.
// Routines and scheduled calls belong to the component: they end when it is destroyed.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    // Timed routines: the first step runs at once; the rest are resumed by the frame loop.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Scheduled calls by key, on engine time. The same key may be scheduled more than once;
    // Cancel(key) removes every pending call with that key.
    void Schedule(const std::string& key, float seconds, std::function<void()> fn);
    void ScheduleRepeating(const std::string& key, float delay, float interval, std::function<void()> fn);
    void Cancel(const std::string& key);
    void CancelAll();
    bool IsScheduled(const std::string& key) const;

protected:
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFrame(float /*dt*/) {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    void RunCreateAndEnable();
    void RunDisable();

    GameObject* owner_ = nullptr;
    std::vector<RoutineHandle> routines_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyed_ = false;  // OnDestroy ran
};

}  // namespace engine
