#pragma once
// PromoParental: the promotion surfaces' own press-and-hold gate. Show(callback) empties the timer and shows
// `thing`; while the button is held (Press) the timer fills by `speed` a second; once it has reached 0.99 it is
// set full, the gate hides and the callback runs, once. Letting go earlier (Release) empties the timer. The
// gate asks nothing else: the hold is the whole test.
//
// - Each time the gate's object becomes active the timer empties and `thing` hides, until the next Show.
//   `thing` must be another object than the gate's own (a child), or hiding it would switch the gate off.
// - Press and Release while `thing` is hidden do nothing: a finger still down when the gate closed lifts
//   without emptying the full timer, and a stray press cannot complete the gate a second time.
// - With no callback, completion only hides the gate. Main thread only.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/ref.h"

class PromoParental final : public engine::Component {
public:
    static constexpr float FULL_AT = 0.99f;

    engine::Ref<engine::Image> timer;
    // Fill a second while held.
    float speed = 1;
    engine::Ref<engine::GameObject> thing;
    std::function<void()> callback;
    bool pressed = false;

    void Show(std::function<void()> onYes);
    void Hide();
    void Press();
    void Release();
    void ParentSaysYes();

    bool IsShown() const;
    // The timer's fill, kept here too, so the gate works without a timer image.
    float Fill() const { return fill_; }

protected:
    void OnEnable() override;
    void OnFrame(float dt) override;

private:
    void SetFill(float amount);

    float fill_ = 0;
};

// The hold button's pointer: down presses the gate above it, up releases it.
class PromoParentalButton final : public engine::Component,
                                  public engine::IPointerDownHandler,
                                  public engine::IPointerUpHandler {
public:
    engine::Ref<PromoParental> gate;

    void OnPointerDown(engine::PointerEventData&) override {
        if (PromoParental* g = gate.Get()) g->Press();
    }
    void OnPointerUp(engine::PointerEventData&) override {
        if (PromoParental* g = gate.Get()) g->Release();
    }
};
