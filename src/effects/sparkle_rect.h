#pragma once
// The full-screen tap layer: a press anywhere on it sparkles under the finger. Put it on a UI object whose
// rectangle covers the screen, with a graphic that catches the pointer (a bare Graphic draws nothing), and first
// among its canvas's children so the buttons drawn above it keep their taps. Newest-wins: Instance() is the
// layer created last, while it lives.
#include "platform/engine/component.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/ref.h"

class SparkleRect final : public engine::Component, public engine::IPointerDownHandler {
public:
    // Set by the praise popup: from then on the layer no longer sparkles (balloons are being popped).
    bool isBalloonPoppingTime = false;

    static SparkleRect* Instance() { return instance_.Get(); }

    void OnPointerDown(engine::PointerEventData& data) override;

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<SparkleRect> instance_;
};
