#pragma once
// HoldRepeat: a press that keeps going while held. Pressed, it runs onRepeat at once, then, while the pointer
// stays down on it, again after firstDelay and every interval after that, until the pointer is released or
// leaves it. A tap runs it once. The tool bar's scroll arrows use it, so a child can hold an arrow instead of
// tapping it twenty times.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/pointer_event.h"

class HoldRepeat : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerExitHandler {
public:
    static constexpr const char* REPEAT_KEY = "Repeat";

    engine::Event<> onRepeat;
    float firstDelay = 0.35f;
    float interval = 0.2f;

    bool Held() const { return IsScheduled(REPEAT_KEY); }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

protected:
    void OnDisable() override;
};
