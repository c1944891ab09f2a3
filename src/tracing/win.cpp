/*
 * Shows the praise popup and takes it down again on a timer. ShowPopup does the opening at once
 * and hands the caller's callback to a routine, which closes the popup, undoes the celebration and
 * calls back last. References are tested again after each wait, since their objects may have gone
 * in the meantime.
 */
#include "tracing/win.h"

#include <algorithm>
#include <utility>

#include "audio/talker.h"
#include "effects/sparkle_rect.h"
#include "platform/engine/engine.h"
#include "platform/engine/trace.h"
#include "shell/game_scene_changer.h"
#include "tracing/game_manager.h"

namespace ABC::Tracing {

void Win::OnStart() { TakeParts(); }

void Win::TakeParts() {
    // Set even when parts are missing, so ShowPopup does not repeat the search or the error.
    partsTaken_ = true;
    celebrateParticleEffect = particleManagr.Get();
    engine::GameObject* box = popup ? popup->GetChild(0) : nullptr;
    for (int i = 0; i < 2; ++i) _glow[i] = box ? box->GetChild(i) : nullptr;
    if (popup && (!_glow[0] || !_glow[1]))
        engine::Trace::Error("the praise popup '" + popup->name + "' lacks its two glows");
}

// The reference holds a plain component, so the cast gives null both for an empty one and for one
// that cannot celebrate; callers test for that.
ICelebrate* Win::Celebration() const { return dynamic_cast<ICelebrate*>(celebrateParticleEffect.Get()); }

void Win::SetGlows(bool active) {
    for (auto& glow : _glow)
        if (glow) glow->SetActive(active);
}

void Win::TracePopup(const char* action) const {
    engine::Trace::Emit("popup", {{"name", popup ? popup->name : gameObject()->name}, {"action", action}});
}

void Win::ShowPopup(std::function<void()> a) {
    // ShowPopup may come before OnStart, and the celebration and glows would still be empty.
    if (!partsTaken_) TakeParts();
    if (ICelebrate* celebration = Celebration()) celebration->StartCelebration();
    if (SparkleRect* layer = SparkleRect::Instance()) layer->isBalloonPoppingTime = true;
    if (popup) popup->SetActive(true);
    TracePopup("open");
    if (Talker* talker = Talker::Instance()) talker->PlayWin();
    StartRoutine(RunPopupDestroy(std::move(a)));
    SetGlows(true);
}

engine::Routine Win::RunPopupDestroy(std::function<void()> a) {
    co_await engine::Seconds(SHOW_SECONDS);
    if (winpopup) winpopup->SetTrigger(CLOSE_TRIGGER);
    SetGlows(false);
    // The trigger takes effect in the animator's next step; the closing state is current only after it.
    co_await engine::NextFrame();
    // A closing state of 1 s and a frame of 0.02 s give -0.2 + 1 - 0.02 = 0.78 s; the frame just
    // spent waiting is taken off. Without an animator the sum stays negative and the popup hides
    // straight away.
    float wait = -CLOSE_LEAD;
    if (winpopup) wait += winpopup->CurrentStateLength() - engine::Engine::Current().DeltaTime();
    if (wait > 0) co_await engine::Seconds(wait);
    if (popup) popup->SetActive(false);
    TracePopup("close");
    if (ICelebrate* celebration = Celebration()) celebration->EndCelebration();
    // The live controller's ToggleButton(true): the navigation button takes taps again.
    if (GameManager::instance)
        if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->ToggleBackButton(true);
    // Last, so whatever the callback starts finds the popup hidden and the celebration ended.
    if (a) a();
}

}  // namespace ABC::Tracing
