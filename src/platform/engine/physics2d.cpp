/*
 * Answers which colliders lie under a world point, topmost first. Colliders register themselves in
 * an unordered list of weak references; a query tests each one that is still usable, then sorts
 * the hits by depth and draw order. Draw keys are built only for hits, and only when there are
 * several to order. The static queries find the service through the current engine and give an
 * empty result when either is absent.
 */
#include "platform/engine/physics2d.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {

// Position of a collider in draw order: sibling indices from the root down, then the component index.
struct DrawKey {
    // Compared element by element: {0,1} precedes its child {0,1,2}, which precedes the sibling
    // {0,2}.
    std::vector<int> path;
    int component = 0;
};

DrawKey MakeDrawKey(const Collider2D* collider, const std::vector<GameObject*>& roots) {
    DrawKey key;
    GameObject* object = collider->gameObject();
    for (GameObject* o = object; o; o = o->Parent()) {
        if (o->Parent()) {
            key.path.push_back(o->GetSiblingIndex());
        } else {
            auto it = std::find(roots.begin(), roots.end(), o);
            // Roots have no parent to index them, so their place in the engine's root list is
            // used. A root not in that list gets the list's size and sorts after the others.
            key.path.push_back(static_cast<int>(it - roots.begin()));
        }
    }
    // The walk went from the object up to its root, but comparison must start at the root.
    std::reverse(key.path.begin(), key.path.end());
    const auto& components = object->Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == collider) key.component = static_cast<int>(i);
    return key;
}

// A parent's path is a prefix of its children's, so plain lexicographic order puts it first (drawn below).
bool DrawnBefore(const DrawKey& a, const DrawKey& b) {
    if (a.path != b.path) return a.path < b.path;
    return a.component < b.component;
}

}  // namespace

void Physics2D::Register(Collider2D* collider) {
    // An index of 0 or more marks a collider as registered, so registering twice adds no second
    // entry.
    if (collider->registryIndex_ >= 0) return;
    collider->registryIndex_ = static_cast<int>(colliders_.size());
    colliders_.emplace_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
    int index = collider->registryIndex_;
    if (index < 0 || index >= static_cast<int>(colliders_.size())) return;
    // Reset first, so a repeated call returns at the check above.
    collider->registryIndex_ = -1;
    // Swap-remove: registry order means nothing, draw order is computed per query.
    if (index != static_cast<int>(colliders_.size()) - 1) {
        colliders_[static_cast<size_t>(index)] = colliders_.back();
        // The moved collider must learn its new place, or its own removal would take out another
        // entry. Removing index 1 of 4 moves entry 3 to 1. The reference may already read as null,
        // and then there is nothing to update.
        if (Collider2D* moved = colliders_[static_cast<size_t>(index)].Get()) moved->registryIndex_ = index;
    }
    colliders_.pop_back();
}

std::vector<Physics2D::Candidate> Physics2D::Collect(Vector2 world) const {
    std::vector<Candidate> hits;
    // Colliders join in creation order, so siblings sit together: remembering the last parent's placement
    // spares walking the same chain again for each of them.
    const GameObject* lastParent = nullptr;
    Collider2D::Placement parentPlacement;
    for (const Ref<Collider2D>& ref : colliders_) {
        Collider2D* c = ref.Get();
        // Objects on their way out can still be listed, so both the collider and its object are
        // checked.
        if (!c || c->IsDestroying()) continue;
        const GameObject* object = c->gameObject();
        if (object->IsDestroying()) continue;
        const GameObject* parent = object->Parent();
        // Starting at null with a default placement is already right for root objects. An
        // unfavourable order costs only repeated calculation, not a wrong result.
        if (parent != lastParent) {
            parentPlacement = parent ? Collider2D::Placement::Of(*parent) : Collider2D::Placement{};
            lastParent = parent;
        }
        Collider2D::Placement placement = parentPlacement.Then(object->transform());
        // The depth kept for sorting is that of the object's origin, not of the point tested.
        if (c->OverlapPoint(placement, world)) hits.push_back({c, placement.origin.z});
    }
    return hits;
}

void Physics2D::SortTopmostFirst(std::vector<Candidate>& hits) {
    if (hits.size() < 2) return;
    // Fetched once and shared by the keys of all hits; the keys are also built before sorting, so
    // comparisons do not walk the hierarchy.
    std::vector<GameObject*> roots = Engine::Current().Roots();
    std::vector<std::pair<Candidate, DrawKey>> keyed;
    keyed.reserve(hits.size());
    for (const Candidate& h : hits) keyed.emplace_back(h, MakeDrawKey(h.collider, roots));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // Smaller z is nearer the viewer and wins outright. At equal z the arguments are swapped
        // below, because what is drawn later lies on top and must come first.
        if (a.first.z != b.first.z) return a.first.z < b.first.z;
        return DrawnBefore(b.second, a.second);
    });
    for (size_t i = 0; i < hits.size(); ++i) hits[i] = keyed[i].first;
}

// Expects a non-null collider that still has its object, as Collect has already ensured.
Hit2D Physics2D::MakeHit(Collider2D* collider, Vector2 world) {
    Hit2D hit;
    hit.collider = collider;
    hit.gameObject = collider->gameObject();
    hit.tag = collider->gameObject()->tag;
    hit.point = world;
    return hit;
}

Hit2D Physics2D::OverlapPoint(Vector2 world) {
    Engine* e = Engine::CurrentOrNull();
    Physics2D* self = e ? e->FindService<Physics2D>() : nullptr;
    if (!self) return {};
    std::vector<Candidate> hits = self->Collect(world);
    if (hits.empty()) return {};
    SortTopmostFirst(hits);
    return MakeHit(hits.front().collider, world);
}

std::vector<Hit2D> Physics2D::OverlapPointAll(Vector2 world) {
    std::vector<Hit2D> out;
    Engine* e = Engine::CurrentOrNull();
    Physics2D* self = e ? e->FindService<Physics2D>() : nullptr;
    if (!self) return out;
    std::vector<Candidate> hits = self->Collect(world);
    // Sorted in place; an empty or single-entry list passes through unchanged.
    SortTopmostFirst(hits);
    out.reserve(hits.size());
    for (const Candidate& h : hits) out.push_back(MakeHit(h.collider, world));
    return out;
}

Hit2D Physics2D::Raycast(Vector2 origin, Vector2 direction) {
    // A non-zero direction is reported and gives an empty hit, the same result as a miss.
    if (direction.x != 0 || direction.y != 0) {
        Trace::Error("Physics2D::Raycast: only a zero direction (a point query) is supported");
        return {};
    }
    return OverlapPoint(origin);
}

int Physics2D::ColliderCount() {
    Engine* e = Engine::CurrentOrNull();
    Physics2D* self = e ? e->FindService<Physics2D>() : nullptr;
    // Counts registry entries, so a collider being destroyed is included until it is unregistered,
    // although queries skip it.
    return self ? static_cast<int>(self->colliders_.size()) : 0;
}

}  // namespace engine
