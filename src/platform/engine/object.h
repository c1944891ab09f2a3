#pragma once
// Base of everything that lives in a scene (objects and components). Each instance owns a slot in a
// process-wide handle table; a Ref<T> remembers slot + generation, so it reads as null once the instance is
// gone instead of dangling. Instance ids are unique for the whole process and never reused.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    uint32_t HandleSlot() const { return slot_; }
    uint32_t HandleGeneration() const { return generation_; }

    // Live instance behind a handle, or nullptr once destroyed (or for a null handle).
    static Object* Lookup(uint32_t slot, uint32_t generation);
    static size_t LiveCount();

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    int instanceId_ = 0;
};

}  // namespace engine
