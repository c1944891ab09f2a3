#pragma once
// Buttons popping in one after another when the component starts: for each of `buttons` in order, the
// particle effect is stopped, moved to the button (its x and y; its own z kept) and played with the button
// click while the button's scale grows to `size` over POP_SECONDS; the next one follows POP_INTERVAL later.
// The buttons start small (the scene sets them at scale zero); a button that is gone is skipped at once.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/ref.h"

class ButtonPop : public engine::Component {
public:
    static constexpr float POP_SECONDS = 1.0f;
    static constexpr float POP_INTERVAL = 0.5f;

    std::vector<engine::Ref<engine::GameObject>> buttons;
    engine::Ref<engine::ParticleSystem> mediaPoppingParticle;
    engine::Vector3 size{1, 1, 1};

protected:
    void OnStart() override;

private:
    engine::Routine PopButtons();
};
