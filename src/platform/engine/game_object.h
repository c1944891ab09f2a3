#pragma once
// A scene object: name, tag, its own active flag, a parent and ordered children, a transform, an optional UI
// rectangle, and components. Objects are created through the engine (Engine::CreateObject or
// GameObject::Create) and owned by their parent, or by the engine when they are roots. Destroy them with
// engine::Destroy (end of frame) or engine::DestroyImmediate; never delete them.
//
// Activation: an object is active in the hierarchy when it and all its ancestors are active. Components get
// OnCreate the first time their object is active in the hierarchy, OnEnable/OnDisable as that changes.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui_rect.h"

namespace engine {

class Engine;

class GameObject final : public Object {
public:
    // Creates an object in the current engine, under `parent` (nullptr: a root of the active scene).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    // Activation
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy
    GameObject* Parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root), last among its new siblings. With
    // worldPositionStays the world position, z rotation and scale are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    std::vector<GameObject*> Children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
    GameObject* Root();

    // Look-ups by name: a direct child; a relative path "a/b/c"; any descendant depth-first.
    GameObject* FindChild(std::string_view childName) const;
    GameObject* Find(std::string_view path) const;
    GameObject* FindDeep(std::string_view descendantName, bool includeInactive = true) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    UiRect* rect() const { return rect_.get(); }
    UiRect& AddRect();

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth-first in child order. Inactive objects only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self first, then ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool IsDestroying() const { return destroying_; }
    bool KeptAcrossLoads() const;
    bool hidden = false;  // engine-internal objects (the routine runner) skipped by look-ups and dumps

private:
    friend class Engine;
    friend class Component;
    explicit GameObject(std::string objectName);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> c);
    void PropagateActivation(bool nowActive);

    Transform transform_{*this};
    std::unique_ptr<UiRect> rect_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool keepAcrossLoads_ = false;
};

}  // namespace engine
