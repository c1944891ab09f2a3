/*
 * Keeps the scene tree consistent while objects are activated, moved and searched. An object is
 * owned through a unique_ptr in its parent's child list or, as a root, by the engine, and parent_
 * is the plain pointer back up. Activation changes run down from the object that changed, its
 * components before its children. Callbacks on the way may alter the tree, so the walk checks
 * state again as it goes.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/trace.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
    // Children go before our components, so a child's OnDestroy-time look-ups of its parent still work.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent only the flag changes and no callback runs; PropagateActivation
    // reads the flag when an ancestor is switched on.
    bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    if (parentActive && !destroying_) PropagateActivation(active);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Goes by index and rereads the size, because a callback may add a component and reallocate
    // components_, which would invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive)
            c->RunCreateAndEnable();
        else
            c->RunDisable();
        if (nowActive != ActiveInHierarchy()) return;  // a callback flipped us again; that call propagates
    }
    // Works from a copy, since callbacks may move or destroy children during the walk. Children
    // that are gone, have a new parent or are switched off themselves are skipped, the last with
    // their whole subtree.
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& ref : kids)
        if (GameObject* ch = ref.Get(); ch && ch->activeSelf_ && ch->parent_ == this) ch->PropagateActivation(nowActive);
}

// The owner is set and the component registered before its callbacks run, so they can already
// reach their object. On an inactive object creation waits for PropagateActivation.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    Engine::Current().RegisterComponent(raw);
    if (ActiveInHierarchy() && !destroying_) raw->RunCreateAndEnable();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Returns a copy of the list, so a caller may reparent children while looping over it; ownership
// stays here.
std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Only the root's flag counts, so a whole tree is kept or dropped together.
bool GameObject::KeptAcrossLoads() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->keepAcrossLoads_;
}

UiRect& GameObject::AddRect() {
    if (!rect_) {
        // Read before the rectangle exists and written back afterwards, so the local position
        // carries over.
        Vector3 lp = transform_.LocalPosition();
        rect_ = std::make_unique<UiRect>(*this);
        transform_.SetLocalPosition(lp);
    }
    return *rect_;
}

int GameObject::GetSiblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    auto roots = Engine::Current().Roots();
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is creation order
    auto& list = parent_->children_;
    int current = GetSiblingIndex();
    if (current < 0) return;
    // The index is the final position: in A B C D, moving A to 2 first leaves B C D, then gives B
    // C A D. An index of 9 there is clamped to 3.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == current) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->ChildCount() - 1 : 0); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf is true for the object itself, so this refuses self-parenting too. A cycle would
    // make the loops that climb parent_ endless.
    if (parent && parent->IsChildOf(this)) {
        Trace::Error("cannot put \"" + name + "\" under its own descendant \"" + parent->name + "\"");
        return;
    }
    Engine& engine = Engine::Current();
    // Activity and world values must be read while the old parent is still linked.
    bool wasActive = ActiveInHierarchy();
    Vector3 worldPos = transform_.Position();
    Vector3 worldEuler = transform_.EulerAngles();
    Vector3 worldScale = transform_.LossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& list = parent_->children_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == this) {
                // Ownership moves out before the erase, which would otherwise destroy this object.
                self = std::move(*it);
                list.erase(it);
                break;
            }
    } else {
        self = engine.ReleaseRoot(this);
    }
    if (!self) return;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
        keepAcrossLoads_ = false;
    } else {
        engine.AdoptRoot(std::move(self));
    }

    if (worldPositionStays) {
        Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vector3{1, 1, 1};
        Vector3 parentEuler = parent ? parent->transform_.EulerAngles() : Vector3{};
        // A world scale of 6 under a parent scale of 2 becomes 3 locally; a parent scale of 0
        // gives 0 instead of dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        transform_.SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                  div(worldScale.z, parentScale.z)});
        transform_.SetLocalEulerAngles(worldEuler - parentEuler);
        transform_.SetPosition(worldPos);
    }
    // Moving between two active parents, or two inactive ones, triggers no activation callbacks.
    bool nowActive = ActiveInHierarchy();
    if (nowActive != wasActive && !destroying_) PropagateActivation(nowActive);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    // For "a/b" the first pass finds a and leaves "b", the second finds b. A missing name ends the
    // loop with nullptr, and an empty path also returns nullptr, not this object.
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        node = node->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

GameObject* GameObject::FindDeep(std::string_view descendantName, bool includeInactive) const {
    for (auto& c : children_) {
        // Tests only the flags below the starting object, so a search from an inactive object
        // still finds its active children.
        if (!includeInactive && !c->activeSelf_) continue;
        if (c->name == descendantName) return c.get();
        if (GameObject* found = c->FindDeep(descendantName, includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace engine
