/*
 * Activates scene objects through either kind of pointer and searches direct children and toggle
 * groups by their current state.
 */
#include "ui/component_extensions.h"

void ComponentExtensions::Activate(engine::Object* obj) {
    // A dynamic_cast of null gives null, so a null pointer fails both casts and reaches the throw.
    if (auto* object = dynamic_cast<engine::GameObject*>(obj)) {
        object->SetActive(true);
        return;
    }
    if (auto* component = dynamic_cast<engine::Component*>(obj)) {
        engine::GameObject* owner = component->gameObject();
        if (owner && !owner->IsDestroying()) owner->SetActive(true);
        return;
    }
    throw ComponentExtensionsError(ACTIVATE_ARGUMENT_MESSAGE);
}

void ComponentExtensions::Activate(const engine::Ref<engine::Component>& component) {
    // Going through the pointer overload applies its check for an owner being destroyed here too.
    if (engine::Component* live = component.Get()) Activate(static_cast<engine::Object*>(live));
}

std::vector<engine::Transform*> ComponentExtensions::GetActiveChilds(const engine::Transform& trans) {
    std::vector<engine::Transform*> out;
    // The returned pointers are not owned by the caller.
    for (engine::GameObject* child : trans.gameObject().Children())
        if (child->ActiveSelf()) out.push_back(&child->transform());
    return out;
}

engine::Toggle* ComponentExtensions::GetActiveToggle(const engine::ToggleGroup* aGroup) {
    if (!aGroup) return nullptr;
    for (engine::Toggle* toggle : aGroup->Toggles())
        if (toggle && toggle->IsOn()) return toggle;
    return nullptr;
}
