#pragma once
// Selectable: what buttons, toggles and sliders share. It tracks hover and press from pointer events and,
// with the ColorTint transition, fades its target graphic's tint (graphic.h) to the colour of its state over
// colors.fadeDuration of engine time, in OnFrame; it snaps when enabled. The target graphic defaults to the
// Graphic on its own object. A selectable is interactable when its own flag and every CanvasGroup above
// allow it; a non-interactable one shows its disabled colour and ignores the pointer.
// Subclasses that override a lifecycle hook or pointer handler call this class's version.
#include "platform/engine/canvas_group.h"
#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/ref.h"

namespace engine {

enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const {
        return interactable && gameObject() && CanvasGroup::EffectiveInteractable(*gameObject());
    }
    State CurrentState() const;
    Graphic* TargetGraphic() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame(float dt) override;

private:
    Color StateColor() const;
    void StepTint(float dt, bool instant);

    bool pointerDown_ = false;
    bool pointerInside_ = false;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0;
};

}  // namespace engine
