/*
 * Turns the edits typed in a frame into changes of one UTF-8 string and keeps the text and
 * placeholder components in step with it. Pointer handlers give the focus and record presses; the
 * frame handler then decides whether the focus stays, applies the edits in order and raises the
 * events. Typed and set text both go through Append, which enforces the limit. Refresh runs before
 * listeners are told, so they see the components already updated.
 */
#include "platform/engine/input_field.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace engine {
namespace {
// Continuation bytes of UTF-8 have 10 as their top two bits: in "é" (C3 A9), A9 masks to 80 but C3
// to C0.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }
}  // namespace

size_t InputField::CharacterCount(const std::string& text) {
    size_t n = 0;
    for (char c : text)
        if (!Continuation(c)) ++n;
    return n;
}

std::string InputField::WithoutLastCharacter(const std::string& text) {
    // For "aé" (61 C3 A9) end moves from 3 to 2, just past the lead byte, and the cut then keeps 1
    // byte.
    size_t end = text.size();
    while (end > 0 && Continuation(text[end - 1])) --end;
    return text.substr(0, end > 0 ? end - 1 : 0);
}

void InputField::SetText(const std::string& text) {
    const std::string before = text_;
    text_.clear();
    Append(Input::CleanText(text));
    Refresh();
    if (text_ != before) onValueChanged.Invoke(text_);
}

bool InputField::Append(const std::string& clean) {
    if (characterLimit == 0) {
        text_ += clean;
        return !clean.empty();
    }
    // With a limit of 3, "ab" plus "éx" takes both bytes of "é", reaches 3 and leaves "x" out.
    size_t count = CharacterCount(text_);
    size_t i = 0;
    bool added = false;
    while (i < clean.size() && count < characterLimit) {
        size_t next = i + 1;
        while (next < clean.size() && Continuation(clean[next])) ++next;
        text_.append(clean, i, next - i);
        i = next;
        ++count;
        added = true;
    }
    return added;
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    blink_ = 0;
    Engine::Current().input().SetTextInputWanted(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again returns at once and
    // onEndEdit is not repeated.
    focused_ = false;
    if (Engine* e = Engine::CurrentOrNull()) e->input().SetTextInputWanted(false);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    pressed_ = true;
    // OnFrame compares this frame number, because a press made while unfocused leaves pressed_ set
    // and must not count later.
    pressedFrame_ = Engine::Current().FrameCount();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Apply(const TextEdit& edit, bool& changed, bool& submitted) {
    switch (edit.kind) {
        case TextEdit::Kind::Text: changed |= Append(edit.text); break;
        case TextEdit::Kind::Backspace:
            if (!text_.empty()) {
                text_ = WithoutLastCharacter(text_);
                changed = true;
            }
            break;
        case TextEdit::Kind::Enter:
            if (multiLine)
                changed |= Append("\n");
            else
                submitted = true;
            break;
    }
}

void InputField::OnFrame(float dt) {
    Selectable::OnFrame(dt);
    if (!focused_) return;
    Input& input = Engine::Current().input();
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // A press that did not land on the field ends the editing (the press on it came in this frame's input).
    const bool pressedHere = pressed_ && pressedFrame_ == Engine::Current().FrameCount();
    pressed_ = false;
    if (input.GetPointerDown() && !pressedHere) {
        DeactivateInputField();
        return;
    }
    bool changed = false, submitted = false;
    for (const TextEdit& edit : input.TextEdits()) {
        Apply(edit, changed, submitted);
        // Edits that follow enter in the same frame are dropped.
        if (submitted) break;
    }
    blink_ += dt;
    if (changed) blink_ = 0;  // the caret stays on while typing
    Refresh();
    // Several edits in one frame raise a single change event, and it comes before onSubmit and
    // onEndEdit.
    if (changed) onValueChanged.Invoke(text_);
    if (submitted) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
    }
}

void InputField::Refresh() {
    // Even half-second slots show the caret: a blink_ of 0.7 falls in slot 1 (off), 1.2 in slot 2
    // (on).
    const bool caret = focused_ && static_cast<long long>(blink_ / CARET_BLINK) % 2 == 0;
    if (textComponent) textComponent->text = caret ? text_ + CARET : text_;
    if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine
