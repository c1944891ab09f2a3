#pragma once
// The mini-games' way into the effects: a glow at a world point.
#include "platform/engine/math.h"

class ISparkle {
public:
    virtual ~ISparkle() = default;
    virtual void Show(engine::Vector3 val) = 0;
    virtual void Destroy() = 0;
};
