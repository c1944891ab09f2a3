/*
 * Starts the rating flow through its slot once the gated click has succeeded; an empty slot only
 * gives a trace error.
 */
#include "ui/rate_us_animator_button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "ui/menu_seams.h"

void RateUsAnimatorButton::OnExecutionSuccess() {
    if (!MenuSeams::OnStartRatingProcess) {
        engine::Trace::Error("button " + gameObject()->name + ": no rating flow in this scene");
        return;
    }
    MenuSeams::OnStartRatingProcess();
}
