#pragma once
// Spins its object every frame by `speed` degrees a second around x, y and z.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class RotateSprite : public engine::Component {
public:
    engine::Vector3 speed{};

protected:
    void OnFrame(float dt) override;
};
