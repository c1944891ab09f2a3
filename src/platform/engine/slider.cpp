/*
 * Funnels public setters, bound changes and pointer input into Set, the one place that assigns
 * value_ after construction. Set cleans the number, stops if nothing changed, then lays out the
 * fill and handle before telling listeners. Pointer input takes the longer path: screen point to
 * local point, to a fraction of the slider's length, to SetNormalizedValue, to Set.
 * NormalizedValue is the way back, from value to fraction, and drives the visuals.
 */
#include "platform/engine/slider.h"

#include <cmath>
#include <string>

#include "platform/engine/trace.h"

namespace engine {
namespace {
bool IsHorizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool IsReversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

void Slider::SetMinValue(float value) {
    if (std::isnan(value)) {
        Trace::Error("slider \"" + gameObject()->name + "\": minimum is not a number");
        return;
    }
    // The bound is stored before Set runs, because Clean reads it to pull the current value into
    // the new range. With value 2, raising the minimum to 5 moves the value to 5 and notifies.
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value)) {
        Trace::Error("slider \"" + gameObject()->name + "\": maximum is not a number");
        return;
    }
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
    // Equal bounds would make the division below 0/0, so an empty range reads as 0.
    if (Approximately(minValue_, maxValue_)) return 0;
    return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) {
        Trace::Error("slider \"" + gameObject()->name + "\": normalized value is not a number");
        return;
    }
    Set(Lerp(minValue_, maxValue_, Clamp01(normalized)), true);
}

// Sorting the bounds keeps std::clamp valid even while the minimum exceeds the maximum, which can
// happen between two setter calls. Rounding comes after clamping, so 7.6 in 0 to 10 becomes 8.
float Slider::Clean(float value) const {
    float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) {
        Trace::Error("slider \"" + gameObject()->name + "\": value is not a number");
        return;
    }
    float v = Clean(value);
    // NaN never equals anything, so it has to be turned away above or this test would let it
    // through. The test also ends recursion when a listener sets the value it was just given.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnStart() { UpdateVisuals(); }

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data.position); }

void Slider::SetFromPointer(Vector2 screen) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    const UiRect* r = gameObject()->rect();
    if (!r) return;
    Rect box = r->GetRect();
    // The local point is measured from the pivot, as is box. With width 200 and a central pivot,
    // box.x is -100, so a press at local x -50 gives (-50 + 100) / 200 = 0.25, or 0.75 when the
    // direction is reversed.
    Vector2 local = transform().InverseTransformPoint({screen.x, screen.y, 0}).xy();
    bool horizontal = IsHorizontal(direction);
    float length = horizontal ? box.width : box.height;
    if (length <= 0) return;
    float t = Clamp01(horizontal ? (local.x - box.x) / length : (local.y - box.y) / length);
    SetNormalizedValue(IsReversed(direction) ? 1 - t : t);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    int axis = IsHorizontal(direction) ? 0 : 1;
    bool reversed = IsReversed(direction);
    auto setAxis = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (GameObject* fill = fillRect.Get()) {
        UiRect& r = fill->AddRect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        // A reversed fill grows from the far end, so its lower anchor moves: at t = 0.25 it spans
        // 0.75 to 1, where a forward one spans 0 to 0.25.
        if (reversed)
            setAxis(r.anchorMin, 1 - t);
        else
            setAxis(r.anchorMax, t);
    }
    if (GameObject* handle = handleRect.Get()) {
        UiRect& r = handle->AddRect();
        float at = reversed ? 1 - t : t;
        setAxis(r.anchorMin, at);
        setAxis(r.anchorMax, at);
    }
}

}  // namespace engine
