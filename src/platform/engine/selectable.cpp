/*
 * Derives a visual state from two pointer flags and fades a graphic's tint to match. The pointer
 * handlers just set the flags; StepTint recomputes the state's colour on each frame, so changes to
 * `interactable`, a CanvasGroup or the colours are picked up without notification.
 */
#include "platform/engine/selectable.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace engine {

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // Holding the press and leaving the object shows Normal; coming back before release shows
    // Pressed again.
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::OnPointerDown(PointerEventData&) { pointerDown_ = true; }
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnEnable() { StepTint(0, true); }

void Selectable::OnDisable() {
    // Forgets hover and press, so the object does not come back still looking pressed.
    pointerDown_ = pointerInside_ = false;
    StepTint(0, true);
}

void Selectable::OnFrame(float dt) { StepTint(dt, false); }

Color Selectable::StateColor() const {
    Color c = colors.normalColor;
    switch (CurrentState()) {
        case State::Normal: break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    float m = colors.colorMultiplier;
    // The multiplier scales alpha too, and nothing is clamped here.
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::StepTint(float dt, bool instant) {
    if (transition != SelectableTransition::ColorTint) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    Color target = StateColor();
    if (!(target == fadeTo_)) {
        // A new target starts from the tint now showing, so a change halfway through a fade does
        // not jump.
        fadeFrom_ = g->tint;
        fadeTo_ = target;
        fadeElapsed_ = 0;
    }
    fadeElapsed_ += dt;
    // A duration of zero or less jumps to the target and avoids the division. With 0.1 s, an
    // elapsed 0.02 gives t = 0.2.
    float t = instant || colors.fadeDuration <= 0 ? 1 : std::min(1.0f, fadeElapsed_ / colors.fadeDuration);
    g->tint = Color::Lerp(fadeFrom_, fadeTo_, t);
}

}  // namespace engine
