/*
 * Builds a copy from the blueprint, places it in the world and then parents it. FACING is set
 * after parenting, so the parent's rotation does not decide the final angles.
 */
#include "effects/stars_effect.h"

engine::GameObject* StarsEffect::CreateStarsEffect() {
    if (!starsEffectBlueprint) return nullptr;
    const engine::Vector3 own = transform().Position();
    tempPosition = {own.x, own.y, starEffectZPosition};
    engine::GameObject* copy = starsEffectBlueprint(nullptr);
    if (!copy) return nullptr;
    copy->transform().SetPosition(tempPosition);
    copy->transform().SetEulerAngles({0, 0, 0});
    if (engine::GameObject* parent = starsEffectParent.Get()) copy->SetParent(parent, true);
    copy->transform().SetEulerAngles(FACING);
    return copy;
}
