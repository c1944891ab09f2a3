/*
 * Runs the press-and-hold gate: Press and Release set the held state, OnFrame fills the timer from
 * it, and ParentSaysYes hides the gate before running the callback.
 */
#include "promotion/promo_parental.h"

void PromoParental::OnEnable() {
    pressed = false;
    SetFill(0);
    Hide();
}

void PromoParental::Show(std::function<void()> onYes) {
    callback = std::move(onYes);
    pressed = false;
    SetFill(0);
    if (engine::GameObject* o = thing.Get()) o->SetActive(true);
}

void PromoParental::Hide() {
    if (engine::GameObject* o = thing.Get()) o->SetActive(false);
}

void PromoParental::Press() {
    if (IsShown()) pressed = true;
}

void PromoParental::Release() {
    if (!IsShown()) return;
    pressed = false;
    SetFill(0);
}

void PromoParental::ParentSaysYes() {
    Hide();
    if (callback) callback();
}

bool PromoParental::IsShown() const {
    const engine::GameObject* o = thing.Get();
    return o && o->ActiveSelf();
}

void PromoParental::SetFill(float amount) {
    fill_ = amount < 0 ? 0 : amount > 1 ? 1 : amount;
    if (engine::Image* t = timer.Get()) t->SetFillAmount(fill_);
}

void PromoParental::OnFrame(float dt) {
    if (!pressed) return;
    // The test comes before the fill, so completion falls one frame after the threshold is
    // reached: at speed 1 and 0.25 s frames, the fourth fills the timer and the fifth closes the
    // gate.
    if (Fill() >= FULL_AT) {
        SetFill(1);
        pressed = false;
        ParentSaysYes();
        return;
    }
    SetFill(Fill() + speed * dt);
}
