#pragma once
// A sparkle shortly after a scene opens, when the stored flag "isLoaded" says so; the flag is then cleared,
// so the sparkle shows once per setting of it.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class ParticleOnStart final : public engine::Component {
public:
    static constexpr const char* IS_LOADED_KEY = "isLoaded";
    static constexpr float DELAY = 0.6f;  // seconds after the start
    static constexpr engine::Vector3 DEFAULT_POS{-6, 1.2f, -5};

    engine::Vector3 pos = DEFAULT_POS;

protected:
    void OnStart() override;

private:
    engine::Routine SparkleSoon();
};
