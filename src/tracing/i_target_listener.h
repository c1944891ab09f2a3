#pragma once
// Told by a Target when the object it waits for arrives.
namespace engine {
class GameObject;
}

namespace ABC::Tracing {

class ITargetListener {
public:
    virtual ~ITargetListener() = default;
    // `target` is the trigger's own object, `traveller` the one that reached it.
    virtual void TargetReached(engine::GameObject* target, engine::GameObject* traveller) = 0;
};

}  // namespace ABC::Tracing
