#pragma once
// A stars burst a scene can make on demand: a copy of the template at this object's x/y and a chosen depth,
// under a chosen parent, turned to face the camera.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/resources.h"

class StarsEffect final : public engine::Component {
public:
    static constexpr engine::Vector3 FACING{0, 180, 0};  // world Euler angles of each copy

    engine::Resources::TemplateBuilder starsEffectBlueprint;
    float starEffectZPosition = 0;
    engine::Ref<engine::GameObject> starsEffectParent;
    engine::Vector3 tempPosition;

    // The copy, or null when no template is set (or it built nothing).
    engine::GameObject* CreateStarsEffect();
};
