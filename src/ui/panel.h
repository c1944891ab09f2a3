#pragma once
// A generic panel: a headline, a message, buttons added by code from two packaged button templates, and a
// mask behind it. Show and Hide switch the mask and the visible part; a panel set to destroy on close goes
// with its object when hidden. Its close button, when it has one, hides it.
// Trace: {"ev":"popup","name":<object name>,"action":"open|close"} on each Show and Hide that changes it.
#include <functional>
#include <string>

#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "platform/engine/text.h"

namespace UI {

class Panel final : public engine::Component {
public:
    static constexpr const char* BUTTON_PRIMARY = "UI/button_primary";
    static constexpr const char* BUTTON_SECONDARY = "UI/button_secondary";

    engine::Ref<engine::Text> head;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> buttonContainer;
    engine::Ref<engine::Image> uiMask;
    engine::Ref<engine::GameObject> panel;
    bool destroyOnClose = false;
    bool enabled = false;  // shown; not the component's own enabled flag

    // The new button (valid for the current call only), or nullptr when its template could not be made.
    engine::Button* AddButton(const std::string& name, std::function<void()> action, bool primary);
    void Show();
    void Hide();
    void SetDestroyOnClose(bool destroyOnClose);
    void Destroy();

protected:
    void OnCreate() override;

private:
    void TracePanel(const char* action) const;
};

}  // namespace UI
