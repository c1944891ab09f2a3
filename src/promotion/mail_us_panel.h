#pragma once
// MailUsPanel: the feedback form, a slide popup with one text field.
//   Open        as any slide popup, and the field takes the keyboard at once
//   OnSendMail  an empty field does nothing (the form stays open); otherwise "Feedback"/"Mail"/<the text>,
//               the mail link (mail_link.h) to the support address opens in the device's mail app,
//               RateUsProcess::OnMailSent, the field is emptied for next time and the form closes. A support
//               address that is not a plain mail address is reported (trace error) and nothing is sent.
//   OnLater     RateUsProcess::OnLater, then close
#include "platform/engine/input_field.h"
#include "platform/engine/ref.h"
#include "ui/slide_popup.h"

class MailUsPanel final : public SlidePopup {
public:
    // Feedback longer than this is cut: it keeps the mail link within what mail apps take, and the whole
    // text within sight in the form.
    static constexpr size_t FEEDBACK_LIMIT = 400;

    engine::Ref<engine::InputField> field;

    void Open(IPanelManager* panelManager) override;
    void OnSendMail();
    void OnLater();
};
