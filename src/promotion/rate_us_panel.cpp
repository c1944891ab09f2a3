/*
 * Passes the rating popup's answers to the rating flow and closes.
 */
#include "promotion/rate_us_panel.h"

#include "promotion/rate_us_process.h"
#include "shell/local_storage.h"

void RateUsPanel::OnRateUs() {
    if (RateUsProcess* process = RateUsProcess::Instance()) process->OnRatedUs();
    Close();
}

void RateUsPanel::OnLater() {
    // Without a flow the schedule still has to move here, since the flow's own OnLater is what
    // normally moves it.
    if (RateUsProcess* process = RateUsProcess::Instance())
        process->OnLater();
    else
        LocalStorage::SetNextRateUsCount(RateUsProcess::LATER_SESSIONS);
    Close();
}

void RateUsPanel::OnDecline() {
    LocalStorage::SetNextRateUsCount(RateUsProcess::LATER_SESSIONS);
    if (RateUsProcess* process = RateUsProcess::Instance()) process->OnComplete(true);
    Close();
}
