/*
 * Runs the feedback form from taking the keyboard to sending or postponing. The link is built
 * before anything is reported or opened, so a refused address leaves the form open with its text
 * still in the field.
 */
#include "promotion/mail_us_panel.h"

#include "platform/engine/device.h"
#include "platform/engine/trace.h"
#include "promotion/mail_link.h"
#include "promotion/rate_us_process.h"
#include "promotion/rating_config.h"
#include "shell/local_storage.h"
#include "telemetry/analytics_script.h"

void MailUsPanel::Open(IPanelManager* panelManager) {
    SlidePopup::Open(panelManager);
    if (field) field->ActivateInputField();
}

void MailUsPanel::OnSendMail() {
    if (!field || field->GetText().empty()) return;
    const std::string text = field->GetText();
    const std::string address = RatingConfig::SupportEmail();
    const auto link = MailLink::Build(address, MailLink::Subject(), text);
    if (!link) {
        engine::Trace::Error("feedback mail not sent: the support address \"" + address + "\" is not a mail address");
        return;
    }
    AnalyticsScript::Instance()->SendEvent(RateUsProcess::FEEDBACK_EVENT, "Mail", text);
    engine::Device::OpenURL(*link);
    // Without a rating flow in the scene only the schedule moves; OnMailSent would also hide the
    // rate-us button and run the waiting completion.
    if (RateUsProcess* process = RateUsProcess::Instance())
        process->OnMailSent();
    else
        LocalStorage::SetNextRateUsCount(RateUsProcess::MAIL_SESSIONS);
    field->SetText("");
    Close();
}

void MailUsPanel::OnLater() {
    if (RateUsProcess* process = RateUsProcess::Instance())
        process->OnLater();
    else
        LocalStorage::SetNextRateUsCount(RateUsProcess::LATER_SESSIONS);
    Close();
}
