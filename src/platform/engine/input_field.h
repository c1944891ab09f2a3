#pragma once
// InputField: a one-box text editor fed by the engine's text input (input.h). A click on it gives it the
// focus; a press anywhere else, disabling it or deactivating its object takes the focus away.
// While focused it takes each frame's TextEdits in order: typed text is appended (up to characterLimit
// characters, 0 for no limit; what does not fit is dropped whole, never half a character), backspace removes
// the last whole UTF-8 character, and enter adds a line break when multiLine, else ends the editing (onSubmit,
// then the focus goes). Editing happens at the end of the text; there is no caret to move.
// `textComponent` shows the text (followed by a blinking "|" while focused), `placeholder` shows while the
// text is empty and the field is not focused. SetText replaces the text, cleaned as typing is
// (Input::CleanText) and cut to the limit.
// Events: onValueChanged after every change, onSubmit on enter in a single-line field, onEndEdit whenever the
// focus goes. A non-interactable field takes no focus and drops the focus it had.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/event.h"
#include "platform/engine/input.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/selectable.h"
#include "platform/engine/text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    static constexpr float CARET_BLINK = 0.5f;  // seconds on, then seconds off
    static constexpr const char* CARET = "|";

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    size_t characterLimit = 0;
    bool multiLine = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // The number of UTF-8 characters in `text` (which must be well formed).
    static size_t CharacterCount(const std::string& text);
    // `text` without its last UTF-8 character (unchanged when empty).
    static std::string WithoutLastCharacter(const std::string& text);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame(float dt) override;

private:
    // Appends what fits under the limit; true when anything was added.
    bool Append(const std::string& clean);
    void Apply(const TextEdit& edit, bool& changed, bool& submitted);
    void Refresh();

    std::string text_;
    bool focused_ = false;
    uint64_t pressedFrame_ = 0;
    bool pressed_ = false;
    float blink_ = 0;
};

}  // namespace engine
