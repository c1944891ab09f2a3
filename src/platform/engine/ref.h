#pragma once
// Ref<T>: a weak reference to a scene object or component. It reads as null once the target is destroyed,
// which is how code asks "does that object still exist". Keep Refs, never raw pointers, past the current call.
#include <cstdint>

#include "platform/engine/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null Ref converts from nullptr
    Ref(T* target) {        // NOLINT: converting from a live pointer is the point
        if (target) {
            const Object* o = target;
            slot_ = o->HandleSlot();
            generation_ = o->HandleGeneration();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT: upcast

    T* Get() const { return static_cast<T*>(Object::Lookup(slot_, generation_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
