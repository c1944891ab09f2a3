#pragma once
// RateUsProcess: the rate-us flow. First-wins: the first live one is Instance() and reads, once, whether the
// offer is due (showRateUs = LocalStorage::IsRateUsApplicable()); a later one removes itself.
//
//   OnStartRatingProcess(cb)  stores cb (replacing any stored one) and asks "Do you like our app?"
//     "Yes"    the store's in-app review: "Feedback"/"OnRateUsDialog"/"RatingApp", a new review client, its
//              request and, when that succeeded, its launch. No counter moves, the button stays and the
//              stored completion is not called: the app never learns the outcome.
//     "No"     "Please help us improve?": "Sure" opens the mail form (mailUsPanel); "Later" is OnLater();
//              its close button moves the offer 20 starts on and completes.
//     close    the offer moves 20 starts on, then OnComplete(true).
//   Outcomes (each then OnComplete(true)):
//     OnRatedUs   rated flag 1, showRateUs false, button hidden, then the app's own store page
//     OnLater     offer 20 starts on, button hidden
//     OnDecline   offer 20 starts on
//     OnMailSent  offer 30 starts on, button hidden
//   OnComplete(v) calls the stored completion with v, once, and forgets it.
// The menu's button is hidden through RatingSeams::ShowRateUs; the gate of RateUsParental is
// RatingSeams::OpenButtonHandler. Dialogs come from the scene's DialogBoxCreator; without one the flow reports
// it (trace error) and shows nothing.
#include <functional>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/review.h"
#include "ui/button_click_type.h"

class MailUsPanel;

class RateUsProcess final : public engine::Component {
public:
    static constexpr int LATER_SESSIONS = 20;
    static constexpr int MAIL_SESSIONS = 30;
    static constexpr const char* LIKE_QUESTION = "Do you like our app?";
    static constexpr const char* IMPROVE_QUESTION = "Please help us improve?";
    static constexpr const char* FEEDBACK_EVENT = "Feedback";
    static constexpr const char* REVIEW_PARAMETER = "OnRateUsDialog";
    static constexpr const char* REVIEW_VALUE = "RatingApp";

    bool showRateUs = true;
    std::function<void(bool)> IsCompleted;
    std::unique_ptr<platform::ReviewManager> _reviewManager;
    // The scene's mail form; when unset the first one in the scene is used.
    engine::Ref<MailUsPanel> mailUsPanel;

    static RateUsProcess* Instance() { return instance_.Get(); }

    void OnStartRatingProcess(std::function<void(bool)> IsCompleted);
    void RateUs();
    void RateUsParental();

    void OnRatedUs();
    void OnLater();
    void OnDecline();
    void OnMailSent();
    void OnComplete(bool value);
    bool IsRatingInProgress() const { return static_cast<bool>(IsCompleted); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLikeAnswer(ButtonClickType answer);
    void OnImproveAnswer(ButtonClickType answer);
    void OpenMailForm();
    engine::Routine ReviewRoutine();

    static inline engine::Ref<RateUsProcess> instance_;
};
