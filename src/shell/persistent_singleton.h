#pragma once
// First-wins marker of an object kept for the whole process. The first component of a kind to be created
// becomes Instance() and keeps its whole object across scene loads; a later one (a copy of the persistent
// object left in a scene for stand-alone testing) has its whole object destroyed at the end of the frame.
// Derived as `class X final : public PersistentSingleton<X>`.
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/ref.h"

template <class Derived>
class PersistentSingleton : public engine::Component {
public:
    static Derived* Instance() { return instance_.Get(); }
    // Whether this one is the kept instance (false for a copy on its way out).
    bool IsInstance() const { return instance_.Get() == this; }

protected:
    void OnCreate() override {
        if (Derived* first = instance_.Get(); first && first != this) {
            engine::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<Derived*>(this);
        engine::DontDestroyOnLoad(gameObject());
    }

private:
    static inline engine::Ref<Derived> instance_;
};
