/*
 * Runs the repetition as one keyed schedule, so release, leaving and disabling all end it by
 * cancelling that key.
 */
#include "colouring/hold_repeat.h"

#include <algorithm>

void HoldRepeat::OnPointerDown(engine::PointerEventData&) {
    Cancel(REPEAT_KEY);
    onRepeat.Invoke();
    if (!IsActiveAndEnabled()) return;  // the press may have switched this off
    // Never faster than every 0.02, even if interval is 0 or negative.
    ScheduleRepeating(REPEAT_KEY, std::max(firstDelay, 0.0f), std::max(interval, 0.02f), [this] { onRepeat.Invoke(); });
}

void HoldRepeat::OnPointerUp(engine::PointerEventData&) { Cancel(REPEAT_KEY); }
void HoldRepeat::OnPointerExit(engine::PointerEventData&) { Cancel(REPEAT_KEY); }
void HoldRepeat::OnDisable() { Cancel(REPEAT_KEY); }
