#pragma once
// A one-call question box: a message, one or two answer buttons and an optional corner close button. Made by
// DialogBoxCreator at scale zero, it shows 0.2 s after Open and destroys itself 0.2 s after Close. Each
// answer button, once set up, plays its click, closes the box and then reports itself to the callback.
// Buttons the set-up does not use stay as the box's template has them (hidden).
#include <string>

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "platform/engine/text.h"
#include "ui/button_click_type.h"
#include "ui/dialog_box_template.h"
#include "ui/slide_popup.h"

class DialogBox final : public SlidePopup {
public:
    static constexpr const char* OK_LABEL = "OK";

    engine::Ref<engine::Button> Button1;
    engine::Ref<engine::Button> Button2;
    engine::Ref<engine::Button> Button1_Solo;
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::Text> messageBody;
    engine::Ref<engine::Text> headlineText;
    ButtonClickCallback clickType;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::GameObject> imageObj;
    float maxHeight = 450;

    // One per DialogBoxCreator overload, with the template record in place of the kind.
    void SetUpDialogBox(const std::string& body, const std::string& btn1, const std::string& btn2, bool showClose,
                        ButtonClickCallback callback, const DialogBoxTemplate& dialogTemplate);
    void SetUpDialogBox(const std::string& body, const std::string& btn1, const std::string& btn2,
                        ButtonClickCallback callback, const DialogBoxTemplate& dialogTemplate);
    void SetUpDialogBox(const std::string& body, const std::string& btn1, ButtonClickCallback callback,
                        const DialogBoxTemplate& dialogTemplate);
    void SetUpDialogBox(const std::string& body, const std::string& btn1, bool showClose,
                        ButtonClickCallback callback, const DialogBoxTemplate& dialogTemplate);
    void SetUpDialogBox(const std::string& body, ButtonClickCallback callback, const DialogBoxTemplate& dialogTemplate);
    // "OK" only: the button just closes the box, without a sound and without reporting anything.
    void SetUpDialogBox(const std::string& body, const DialogBoxTemplate& dialogTemplate);

    void SetUpButton(engine::Button* btn, ButtonClickType type, const std::string& text);
    void SetUpTemplate(const DialogBoxTemplate& dialogTemplate);
    // Shows the picture at `maxHeight`, as wide as its aspect ratio makes it.
    void FitImage(std::shared_ptr<const engine::Sprite> sprite);

    void Open(IPanelManager* panelManager) override;
    void Close() override { CloseBox(); }

    // The labels of the answer buttons now shown, left to right.
    std::vector<std::string> ShownLabels() const;

protected:
    void OnCreate() override {}
    engine::Routine PopupOpen() override { return BoxOpen(); }
    engine::Routine RunPopupDestroy() override { return BoxDestroy(); }

private:
    void Begin(const std::string& body, ButtonClickCallback callback);
    void Report(ButtonClickType type);
};
