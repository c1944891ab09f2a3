#pragma once
// The praise popup of the tracing scene, on the tracing controller's own object.
//
//   ShowPopup(a)  the big celebration starts, the tap layer stops sparkling (for the rest of the scene), the
//                 popup shows, the voice praises, and both glows light up
//   4 s later     the popup's animator gets the trigger "Close" and the glows go out
//   then          once the closing state has played but for its last 0.2 s: the popup hides, the celebration
//                 ends, the navigation button takes taps again while a tracing controller lives (its
//                 ToggleButton(true)), and `a` runs
// Every ShowPopup starts a closing routine of its own, so opening it again while it is open calls both
// callbacks, each on its own schedule. The routines belong to this component: leaving the scene ends them and
// their callbacks are never called.
// `celebrateParticleEffect` (from `particleManagr`) and `_glow` (children 0 and 1 of the popup's first child)
// are taken when the component starts, or at the first ShowPopup before that.
// Trace: {"ev":"popup","name":<popup object name>,"action":"open|close"} when it shows and when it hides.
#include <array>
#include <functional>

#include "effects/confetti_particle_controller.h"
#include "effects/i_celebrate.h"
#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "tracing/i_win.h"

namespace ABC::Tracing {

class Win : public engine::Component, public IWin {
public:
    static constexpr float SHOW_SECONDS = 4.0f;
    // The callback comes this long before the closing animation's end, so the next scene is on its way.
    static constexpr float CLOSE_LEAD = 0.2f;
    static constexpr const char* CLOSE_TRIGGER = "Close";

    engine::Ref<engine::Animator> winpopup;
    engine::Ref<engine::GameObject> popup;
    engine::Ref<ConfettiParticleController> particleManagr;
    // An ICelebrate component; Celebration() reads it.
    engine::Ref<engine::Component> celebrateParticleEffect;
    std::array<engine::Ref<engine::GameObject>, 2> _glow;

    void ShowPopup(std::function<void()> a) override;

    ICelebrate* Celebration() const;

protected:
    void OnStart() override;

private:
    void TakeParts();
    void SetGlows(bool active);
    void TracePopup(const char* action) const;
    engine::Routine RunPopupDestroy(std::function<void()> a);

    bool partsTaken_ = false;
};

}  // namespace ABC::Tracing
