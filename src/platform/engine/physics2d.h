#pragma once
// 2D point queries against the current engine's colliders (collider2d.h).
//
// Which colliders take part: enabled colliders on objects active in the hierarchy, not being destroyed. They
// sit in a per-engine registry (this service), joined in OnEnable and left in OnDisable, so a query never
// walks the object tree.
//
// The topmost rule, when several colliders contain the point:
//   1. nearest z first: the smaller world z of the collider's object is nearer the camera and wins;
//   2. on equal z, the one later in draw order wins. Draw order is depth-first hierarchy order over the roots:
//      a parent before its children, children in sibling order, roots in scene order; later is drawn on top.
//      Two colliders on one object: the later component wins.
// Main thread only. Results are Refs: keep them, they read as null once their target is destroyed.
#include <string>
#include <vector>

#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace engine {

class GameObject;

struct Hit2D {
    Ref<Collider2D> collider;
    Ref<GameObject> gameObject;
    std::string tag;
    Vector2 point{};  // the queried world point
    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D final : public EngineService {
public:
    // The topmost collider containing `world`, or an empty hit.
    static Hit2D OverlapPoint(Vector2 world);
    // Every collider containing `world`, topmost first.
    static std::vector<Hit2D> OverlapPointAll(Vector2 world);
    // A ray of zero direction is the point query at `origin` (how feature code hit-tests a screen point).
    // Casting along a real direction is not supported: Trace::Error and an empty hit.
    static Hit2D Raycast(Vector2 origin, Vector2 direction);

    // Colliders in the current engine's registry.
    static int ColliderCount();

    // Colliders call these from OnEnable / OnDisable.
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);

private:
    struct Candidate {
        Collider2D* collider;
        float z;
    };
    std::vector<Candidate> Collect(Vector2 world) const;
    static void SortTopmostFirst(std::vector<Candidate>& hits);
    static Hit2D MakeHit(Collider2D* collider, Vector2 world);

    std::vector<Ref<Collider2D>> colliders_;
};

}  // namespace engine
