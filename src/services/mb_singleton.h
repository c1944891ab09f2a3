#pragma once
// First-wins base of scene-object singletons: `class X final : public MBSingleton<X>`. The first X to be created
// becomes the instance and its object is kept across scene loads; a later X (one placed in a later scene) has
// only its component removed, its object stays. instance() makes an object named after the type, with an X, when
// none lives. A derived class that overrides OnCreate calls MBSingleton<X>::OnCreate() first and stops when
// IsInstance() is false.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

template <class T>
class MBSingleton : public engine::Component {
public:
    static T* instance() {
        if (T* live = _instance.Get()) return live;
        engine::GameObject* object = engine::Engine::Current().CreateObject(T::TYPE_NAME);
        return object->AddComponent<T>();
    }
    static T* InstanceOrNull() { return _instance.Get(); }
    bool IsInstance() const { return _instance.Get() == this; }

protected:
    void OnCreate() override {
        if (T* first = _instance.Get(); first && first != this) {
            engine::Destroy(this);
            return;
        }
        _instance = static_cast<T*>(this);
        engine::DontDestroyOnLoad(gameObject());
    }

    static inline engine::Ref<T> _instance;
};
