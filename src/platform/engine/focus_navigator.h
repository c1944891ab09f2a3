#pragma once
// FocusNavigator: the keyboard way to the buttons, for whoever cannot use a pointer. The EventSystem owns one
// (EventSystem::Focus()) and runs it in its input stage, after the pointer:
//   Tab        focus the next reachable control in reading order, wrapping from the last to the first
//   Shift+Tab  the previous one, wrapping from the first to the last
//   Enter      press the focused control exactly as a tap on its centre would (EventSystem::SendTap): its
//              down, up and click handlers, so the same onClick and the same click sound
// The focus starts on nothing: the first Tab goes to the first control, the first Shift+Tab to the last.
//
// Reachable controls are the selectables a click acts on (buttons, toggles, text fields; a slider is not
// one) that are active, enabled and interactable, not faded out, with the centre of their UI rectangle on
// the screen and on top there: a tap at the centre would click them (EventSystem::RaycastTopmost, then the
// nearest click handler up from what it hits). So a popup over the screen keeps the focus among its own
// controls, and a control clipped out of its scroll view is not reached.
// Reading order: top to bottom, then left to right. Controls whose centres lie within the vertical span of
// the highest one left form a row, read from left to right; the next row starts below them.
//
// A focused control that stops being reachable (destroyed, hidden, disabled, covered) loses the focus
// quietly, as does every control when the pointer presses anywhere: the ring then does not linger where the
// child no longer looks. Tab also ends the editing of a text field being typed in; while a field is typed
// in, enter is its own (input.h) and presses nothing here.
#include <optional>
#include <vector>

#include "platform/engine/focus_ring.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/selectable.h"

namespace engine {

class Engine;
class EventSystem;

class FocusNavigator {
public:
    FocusNavigator(Engine& engine, EventSystem& events) : engine_(engine), events_(events) {}

    // The EventSystem calls this once a frame in its input stage.
    void Process();

    // The reachable controls in reading order. Pointers are valid for the current call only.
    std::vector<Selectable*> Reachable() const;
    bool IsReachable(const Selectable& control) const;

    Selectable* Focused() const { return focused_.Get(); }
    // Moves the focus one step along Reachable(); false (and no focus) when nothing is reachable.
    bool FocusNext();
    bool FocusPrevious();
    // Focuses a reachable control; false (focus unchanged) when it is not reachable.
    bool SetFocus(Selectable* control);
    void ClearFocus() { focused_ = nullptr; }
    // Presses the focused control as a tap would; false when nothing reachable has the focus.
    bool PressFocused();

    // The ring around the focused control, when one is focused and reachable.
    std::optional<FocusRing> Ring() const;

    // A control's UI rectangle on the screen (the bounding box of its world corners), or nullopt without one.
    static std::optional<Rect> ScreenRect(const GameObject& object);

private:
    bool Step(int direction);

    Engine& engine_;
    EventSystem& events_;
    Ref<Selectable> focused_;
};

}  // namespace engine
