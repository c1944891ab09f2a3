/*
 * Fills in a dialog made from a template and wires its buttons. The SetUpDialogBox overloads store
 * the message and callback, set up the buttons they need and finish with the headline and picture.
 * A click then runs the handlers added by SetUpButton, ending in Report, which passes the button's
 * type to clickType. Set-up adds handlers and never removes old ones, so a box should be set up
 * once.
 */
#include "ui/dialog_box.h"

#include "platform/engine/trace.h"
#include "ui/ui_sounds.h"

using engine::Button;

namespace {

void SetLabel(Button* btn, const std::string& text) {
    if (text.empty()) return;  // the template's own label stays
    if (auto* label = btn->gameObject()->GetComponentInChildren<engine::Text>(true)) label->text = text;
}

std::string LabelOf(const engine::Ref<Button>& btn) {
    if (!btn || !btn->gameObject()->ActiveSelf()) return {};
    auto* label = btn->gameObject()->GetComponentInChildren<engine::Text>(true);
    return label ? label->text : std::string();
}

}  // namespace

void DialogBox::Begin(const std::string& body, ButtonClickCallback callback) {
    if (messageBody) messageBody->text = body;
    clickType = std::move(callback);
    // A missing callback is only reported: the buttons still close the box, and Report skips the
    // call.
    if (!clickType) engine::Trace::Error("dialog \"" + body + "\" was given no callback; its answers go nowhere");
}

void DialogBox::SetUpDialogBox(const std::string& body, const std::string& btn1, const std::string& btn2,
                               bool showClose, ButtonClickCallback callback, const DialogBoxTemplate& dialogTemplate) {
    Begin(body, std::move(callback));
    SetUpButton(Button1.Get(), ButtonClickType::OPTION1, btn1);
    SetUpButton(Button2.Get(), ButtonClickType::OPTION2, btn2);
    if (showClose) SetUpButton(CloseBtn.Get(), ButtonClickType::CLOSE, "");
    SetUpTemplate(dialogTemplate);
}

void DialogBox::SetUpDialogBox(const std::string& body, const std::string& btn1, const std::string& btn2,
                               ButtonClickCallback callback, const DialogBoxTemplate& dialogTemplate) {
    SetUpDialogBox(body, btn1, btn2, false, std::move(callback), dialogTemplate);
}

// A single answer uses Button1_Solo in place of Button1, yet reports the same OPTION1, so callers
// need not know which layout was shown.
void DialogBox::SetUpDialogBox(const std::string& body, const std::string& btn1, bool showClose,
                               ButtonClickCallback callback, const DialogBoxTemplate& dialogTemplate) {
    Begin(body, std::move(callback));
    SetUpButton(Button1_Solo.Get(), ButtonClickType::OPTION1, btn1);
    if (showClose) SetUpButton(CloseBtn.Get(), ButtonClickType::CLOSE, "");
    SetUpTemplate(dialogTemplate);
}

void DialogBox::SetUpDialogBox(const std::string& body, const std::string& btn1, ButtonClickCallback callback,
                               const DialogBoxTemplate& dialogTemplate) {
    SetUpDialogBox(body, btn1, false, std::move(callback), dialogTemplate);
}

void DialogBox::SetUpDialogBox(const std::string& body, ButtonClickCallback callback,
                               const DialogBoxTemplate& dialogTemplate) {
    // The button reads OK but still reports OPTION1, unlike in the overload without a callback.
    SetUpDialogBox(body, OK_LABEL, false, std::move(callback), dialogTemplate);
}

// Leaves clickType untouched and bypasses SetUpButton, whose handlers would add a sound and a
// report.
void DialogBox::SetUpDialogBox(const std::string& body, const DialogBoxTemplate& dialogTemplate) {
    if (messageBody) messageBody->text = body;
    if (Button1_Solo) {
        Button1_Solo->gameObject()->SetActive(true);
        SetLabel(Button1_Solo.Get(), OK_LABEL);
        Button1_Solo->onClick.Add(engine::Delegate<>::Owned(this, [this] { Close(); }));
    }
    SetUpTemplate(dialogTemplate);
}

void DialogBox::SetUpButton(Button* btn, ButtonClickType type, const std::string& text) {
    if (!btn) return;
    btn->gameObject()->SetActive(true);
    SetLabel(btn, text);
    if (type == ButtonClickType::CLOSE)
        btn->onClick.Add(&UiSounds::PlayCloseButtonClick);
    else
        btn->onClick.Add(&UiSounds::PlayButtonClick);
    // Close is added ahead of Report, so this box is already closing when the callback runs and,
    // for instance, opens another.
    btn->onClick.Add(engine::Delegate<>::Owned(this, [this] { Close(); }));
    btn->onClick.Add(engine::Delegate<>::Owned(this, [this, type] { Report(type); }));
}

void DialogBox::Report(ButtonClickType type) {
    if (clickType) clickType(type);
}

void DialogBox::SetUpTemplate(const DialogBoxTemplate& dialogTemplate) {
    // The title is written even when empty, which clears any headline the box's template carried.
    if (headlineText) headlineText->text = dialogTemplate.title;
    if (dialogTemplate.image)
        FitImage(dialogTemplate.image);
    else if (imageObj)
        imageObj->SetActive(false);
}

void DialogBox::FitImage(std::shared_ptr<const engine::Sprite> sprite) {
    if (!image) return;
    const engine::Vector2 size = sprite ? sprite->Size() : engine::Vector2{};
    // Written as a negated test so that NaN sizes are refused along with zero and negative ones;
    // the height is a divisor below.
    if (!(size.x > 0 && size.y > 0)) {
        // A picture with no area has no aspect ratio to keep; show none rather than a box of infinities.
        engine::Trace::Error("dialog picture \"" + (sprite ? sprite->name : std::string()) + "\" has no size");
        if (imageObj) imageObj->SetActive(false);
        return;
    }
    // The size was read earlier because the move leaves `sprite` empty.
    image->sprite = std::move(sprite);
    if (imageObj) imageObj->SetActive(true);
    // maxHeight is the height given to every picture, not just a limit. At 450, an 800 by 400
    // picture becomes 900 by 450, and a 100 by 100 one grows to 450 by 450.
    if (engine::UiRect* rect = image->gameObject()->rect()) rect->SetSize({size.x / size.y * maxHeight, maxHeight});
}

void DialogBox::Open(IPanelManager* panelManager) { SlidePopup::Open(panelManager); }

std::vector<std::string> DialogBox::ShownLabels() const {
    std::vector<std::string> labels;
    // The list order sets the label order. Hidden buttons are skipped, so a one-answer box yields
    // just the solo label.
    for (const engine::Ref<Button>* b : {&Button1, &Button1_Solo, &Button2})
        if (b->Get() && (*b)->gameObject()->ActiveSelf()) labels.push_back(LabelOf(*b));
    return labels;
}
