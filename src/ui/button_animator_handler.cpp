/*
 * Drives a press-and-hold confirmation. BeginHold and ReleaseHold switch one animator bool,
 * OnFrame copies the progress of the hold state onto the ring, and OnComplete or Close passes the
 * answer to the stored callback. These steps share open_, which OnComplete and Close lower before
 * the callback runs, so a repeated close or completion returns at its guard. Two images share the
 * ring: one fills during a hold, the other drains after an early release.
 */
#include "ui/button_animator_handler.h"

#include <algorithm>
#include <memory>

#include "audio/talker.h"
#include "platform/engine/trace.h"
#include "platform/tween/tweens.h"
#include "ui/ui_sounds.h"

namespace {
void TraceGate(const char* action) { engine::Trace::Emit("gate", {{"action", action}}); }
}  // namespace

std::shared_ptr<const engine::AnimatorController> ButtonAnimatorHandler::HoldController() {
    // The lambda runs on the first call only; later calls share the same controller, which is
    // handed out as const.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "HoldButton";
        c->AddState(IDLE_STATE, 1, true);
        c->AddState(HOLD_STATE, HOLD_SECONDS, false, {engine::AnimatorEffectKind::Pulse, 0.06f, {}});
        c->AddBool(ON_HOLD);
        c->AddTransition(IDLE_STATE, HOLD_STATE).When(engine::AnimatorConditionMode::If, ON_HOLD);
        c->AddTransition(HOLD_STATE, IDLE_STATE).When(engine::AnimatorConditionMode::IfNot, ON_HOLD);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

void ButtonAnimatorHandler::OnCreate() {
    SlidePopup::OnCreate();
    // The old instance has to be saved before it is overwritten, or MakePrivate would put this
    // gate back in place of the earlier one.
    previous_ = instance_;
    instance_ = this;
}

void ButtonAnimatorHandler::MakePrivate() {
    // Once a newer gate has taken over, this does nothing, so the newer one is not displaced.
    if (instance_.Get() == this) instance_ = previous_;
}

bool ButtonAnimatorHandler::OpenBehind(std::function<void()> onYes, const std::string& noGateError,
                                       ButtonAnimatorHandler* gate) {
    if (!gate) gate = Instance();
    if (!gate) {
        engine::Trace::Error(noGateError);
        return false;
    }
    // A false answer is dropped here. The true returned below means only that the gate was opened,
    // not that it was held to the end.
    gate->OpenButtonHandler([onYes = std::move(onYes)](bool completed) {
        if (completed && onYes) onYes();
    });
    return true;
}

void ButtonAnimatorHandler::OpenButtonHandler(std::function<void(bool)> callback) {
    isCompleted = std::move(callback);
    if (Talker* voice = Talker::Instance()) voice->PlayOnParentalControlsOpened();
    Open(nullptr);
}

void ButtonAnimatorHandler::Open(IPanelManager* panelManager) {
    SlidePopup::Open(panelManager);
    open_ = true;
    ClearDrain();
    ResetAnim();
}

void ButtonAnimatorHandler::Close() {
    if (!open_) return;
    open_ = false;
    TraceGate("close");
    if (isCompleted) isCompleted(false);
    ResetAnim();
    SlidePopup::Close();
}

void ButtonAnimatorHandler::OnComplete() {
    // Requiring a hold as well as an open gate makes an end event that arrives after the release
    // harmless.
    if (!open_ || !IsHolding()) return;
    open_ = false;
    TraceGate("complete");
    // The ring stays full while the popup leaves.
    ClearDrain();
    // ResetAnim below empties fillingImg, so the full ring has to be shown by drainImg. Its tween
    // is stopped first, or it would pull the level down again.
    if (drainImg) drainImg->SetFillAmount(1);
    if (isCompleted) isCompleted(true);
    ResetAnim();
    SlidePopup::Close();
}

void ButtonAnimatorHandler::ResetAnim() {
    if (buttonAnim) buttonAnim->SetBool(ON_HOLD, false);
    if (fillingImg) fillingImg->SetFillAmount(0);
}

bool ButtonAnimatorHandler::IsHolding() const { return buttonAnim && buttonAnim->GetBool(ON_HOLD); }

void ButtonAnimatorHandler::BeginHold() {
    if (!open_ || IsHolding()) return;
    TraceGate("hold");
    UiSounds::PlayButtonClick();
    ClearDrain();
    if (buttonAnim) buttonAnim->SetBool(ON_HOLD, true);
}

void ButtonAnimatorHandler::ReleaseHold() {
    if (!IsHolding()) return;
    TraceGate("release");
    // The level is copied before ResetAnim sets it to zero. The duration is fixed: a ring at 0.25
    // empties in the same 0.35 s as one at 0.9.
    if (drainImg && fillingImg && fillingImg->FillAmount() > 0) {
        ClearDrain();
        drainImg->SetFillAmount(fillingImg->FillAmount());
        // The tween's lambdas hold their own Ref, so they test the image on each use and do not
        // depend on this object.
        engine::Ref<engine::Image> ring = drainImg;
        tween::To([ring] { return ring ? ring->FillAmount() : 0.0f; },
                  [ring](float v) {
                      if (ring) ring->SetFillAmount(v);
                  },
                  0.0f, DRAIN_SECONDS)
            .SetTarget(drainImg.Get());
    }
    ResetAnim();
}

void ButtonAnimatorHandler::ClearDrain() {
    if (!drainImg) return;
    // Finds the drain by the image it was given as target. It must stop before the level is
    // zeroed, or its next step would overwrite the zero.
    tween::KillTarget(drainImg.Get());
    drainImg->SetFillAmount(0);
}

void ButtonAnimatorHandler::OnFrame(float /*dt*/) {
    // The hold state's progress is what the ring shows; a reset is left alone until the next hold.
    if (!fillingImg || !IsHolding() || !buttonAnim->IsInState(HOLD_STATE)) return;
    fillingImg->SetFillAmount(std::clamp(buttonAnim->NormalizedTime(), 0.0f, 1.0f));
}

void ButtonAnimatorHandler::OnPause(bool /*paused*/) {
    if (!open_) return;
    open_ = false;
    // No answer: the caller's flow stays where it was, and a hold under way cannot finish behind the close.
    ResetAnim();
    SlidePopup::Close();
}
