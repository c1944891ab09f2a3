#pragma once
// Slider: a Selectable whose value lies in [minValue, maxValue] (rounded to whole numbers when asked).
// Pressing or dragging sets the value from where the pointer lies along the slider's own rectangle, in its
// direction (left to right by default), clamped at the ends. Every change of value calls onValueChanged,
// except SetValueWithoutNotify. The optional fill and handle objects are laid out to show the value (on the
// first frame and on every change): the fill's anchors span the filled part, the handle's sit at the value.
// Bounds and values that are not numbers are reported and ignored.
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    Event<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    // These re-clamp the current value (notifying when it changes).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void OnStart() override;

private:
    void Set(float value, bool notify);
    float Clean(float value) const;
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals();

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
