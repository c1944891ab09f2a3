#pragma once
// The hold button's pointer listener: a press on the button (or a held press sliding onto it) starts the
// gate's hold, letting go or sliding off ends it. A mouse that only hovers does not hold, so nothing passes
// the gate without a deliberate press. The gate is the nearest ButtonAnimatorHandler above.
#include "platform/engine/component.h"
#include "platform/engine/pointer_event.h"

class ButtonAnimatorHandler;

class ButtonAnimator : public engine::Component,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    ButtonAnimatorHandler* Gate() const;
};
