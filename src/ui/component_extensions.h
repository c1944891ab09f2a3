#pragma once
// Small operations on the scene hierarchy, used to find and switch tool drawers.
//   Activate(obj)        a scene object is activated; a component activates its object unless that object is
//                        on its way out (destroyed this frame) or already gone (a Ref that reads null);
//                        anything else, a null pointer included, throws ComponentExtensionsError.
//   GetActiveChilds(t)   a new list of the direct children of `t` whose own active flag is set, in child order
//                        (an inactive ancestor does not matter; grandchildren are not included).
//   GetActiveToggle(g)   the first toggle of the group, in joining order, that is on; nullptr when none is
//                        (or there is no group).
#include <stdexcept>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/toggle.h"
#include "platform/engine/toggle_group.h"
#include "platform/engine/transform.h"

// Raised by Activate for an argument that is neither a scene object nor a component.
class ComponentExtensionsError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ComponentExtensions {
public:
    static constexpr const char* ACTIVATE_ARGUMENT_MESSAGE =
        "Activate: the argument has to be a scene object or a component";

    static void Activate(engine::Object* obj);
    // A reference to a component that may have gone with its object: gone means nothing to do.
    static void Activate(const engine::Ref<engine::Component>& component);
    static std::vector<engine::Transform*> GetActiveChilds(const engine::Transform& trans);
    static engine::Toggle* GetActiveToggle(const engine::ToggleGroup* aGroup);
};
