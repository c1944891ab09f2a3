/*
 * Runs the rating flow of a scene. OnStartRatingProcess keeps the caller's completion and asks
 * whether the player likes the game; "Yes" leads to the store's review flow, "No" to a second
 * question that offers the mail form. Postponing, rating through the panel and sending mail each
 * settle the schedule or the rated flag first and then call OnComplete. Other parts of the app
 * reach the flow through seams that OnCreate fills and OnDestroy empties.
 */
#include "promotion/rate_us_process.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "promotion/love_panel.h"
#include "promotion/mail_us_panel.h"
#include "promotion/market_url_helper.h"
#include "promotion/rating_config.h"
#include "promotion/rating_seams.h"
#include "shell/input_seams.h"
#include "shell/local_storage.h"
#include "telemetry/analytics_script.h"
#include "ui/button_animator_handler.h"
#include "ui/dialog_box_creator.h"
#include "ui/menu_seams.h"
#include "ui/panel_manager.h"

namespace {
void HideRateUsButton() {
    // The seam may be unset, for instance when no menu is there to show the button; hiding is then
    // skipped.
    if (RatingSeams::ShowRateUs) RatingSeams::ShowRateUs(false);
}

// Raises a two-answer question with a close button; false when the scene has no box maker.
bool Ask(const char* body, const char* yes, const char* no, ButtonClickCallback answer) {
    DialogBoxCreator* creator = DialogBoxCreator::Instance();
    if (!creator) {
        engine::Trace::Error(std::string("rating: no dialog box creator in this scene to ask \"") + body + "\"");
        return false;
    }
    return creator->CreateNewDialogBox(body, yes, no, true, std::move(answer), DialogBoxType::Feedback) != nullptr;
}
}  // namespace

void RateUsProcess::OnCreate() {
    // The first flow stays the instance: a second one destroys itself and returns before it can
    // touch the seams.
    if (instance_ && instance_.Get() != this) {
        engine::Engine::Current().Destroy(this);
        return;
    }
    instance_ = this;
    showRateUs = LocalStorage::IsRateUsApplicable();
    // The menus' rate-us button, the back key and the panel manager reach the flow through these while it lives.
    MenuSeams::OnStartRatingProcess = [] {
        // The lambda captures nothing and looks up `instance_` at each call, so it holds no
        // pointer to a particular flow.
        if (instance_) instance_->OnStartRatingProcess(nullptr);
    };
    InputSeams::IsRatingInProgress = [] { return instance_ && instance_->IsRatingInProgress(); };
    PanelManager::IsLovePanel = [](const IPanel& panel) { return dynamic_cast<const LovePanel*>(&panel) != nullptr; };
}

void RateUsProcess::OnDestroy() {
    // A duplicate that destroyed itself in OnCreate also comes through here; without this test it
    // would clear the seams of the flow still in use.
    if (instance_.Get() != this) return;
    instance_ = nullptr;
    MenuSeams::OnStartRatingProcess = nullptr;
    InputSeams::IsRatingInProgress = nullptr;
    PanelManager::IsLovePanel = nullptr;
}

void RateUsProcess::OnStartRatingProcess(std::function<void(bool)> completed) {
    IsCompleted = std::move(completed);
    // The answer comes later, perhaps after this flow is gone; the reference is tested then, where
    // a captured `this` would dangle.
    engine::Ref<RateUsProcess> self = this;
    Ask(LIKE_QUESTION, "Yes", "No", [self](ButtonClickType type) {
        if (self) self->OnLikeAnswer(type);
    });
}

void RateUsProcess::RateUs() { OnStartRatingProcess(nullptr); }

void RateUsProcess::RateUsParental() {
    engine::Ref<RateUsProcess> self = this;
    auto passed = [self](bool held) {
        // An abandoned hold arrives as false and starts nothing.
        if (held && self) self->OnStartRatingProcess(nullptr);
    };
    // A gate set through the seam takes precedence over the scene's own handler. With neither, the
    // flow does not start, so the question is never asked without a hold.
    if (RatingSeams::OpenButtonHandler) {
        RatingSeams::OpenButtonHandler(std::move(passed));
    } else if (ButtonAnimatorHandler* gate = ButtonAnimatorHandler::Instance()) {
        gate->OpenButtonHandler(std::move(passed));
    } else {
        engine::Trace::Error("rating: no grown-ups' gate in this scene; the rating flow stays shut");
    }
}

void RateUsProcess::OnLikeAnswer(ButtonClickType answer) {
    switch (answer) {
        // OPTION1 is the first label given to Ask and OPTION2 the second: here "Yes" and "No", in
        // OnImproveAnswer "Sure" and "Later".
        case ButtonClickType::OPTION1: StartRoutine(ReviewRoutine()); break;
        case ButtonClickType::OPTION2: {
            engine::Ref<RateUsProcess> self = this;
            Ask(IMPROVE_QUESTION, "Sure", "Later", [self](ButtonClickType type) {
                if (self) self->OnImproveAnswer(type);
            });
            break;
        }
        case ButtonClickType::CLOSE:
            // Closing the question postpones the offer by as many sessions as OnLater does, but
            // leaves the menu's rate-us button in place.
            LocalStorage::SetNextRateUsCount(LATER_SESSIONS);
            OnComplete(true);
            break;
    }
}

void RateUsProcess::OnImproveAnswer(ButtonClickType answer) {
    switch (answer) {
        case ButtonClickType::OPTION1: OpenMailForm(); break;
        case ButtonClickType::OPTION2: OnLater(); break;
        case ButtonClickType::CLOSE:
            LocalStorage::SetNextRateUsCount(LATER_SESSIONS);
            OnComplete(true);
            break;
    }
}

void RateUsProcess::OpenMailForm() {
    MailUsPanel* panel = mailUsPanel.Get();
    // The panel wired in the scene is preferred; the search is only the fallback when that
    // reference is empty.
    if (!panel) panel = engine::Engine::Current().FindObjectOfType<MailUsPanel>(true);
    if (!panel) {
        engine::Trace::Error("rating: no mail form in this scene");
        return;
    }
    panel->Open(nullptr);
}

engine::Routine RateUsProcess::ReviewRoutine() {
    AnalyticsScript::Instance()->SendEvent(FEEDBACK_EVENT, REVIEW_PARAMETER, REVIEW_VALUE);
    _reviewManager = platform::CreateReviewManager();
    // The operations live in this frame; the conditions only look at them. (A lambda that owns a shared_ptr
    // inside a co_await expression can be destroyed twice by g++ 12.)
    const std::shared_ptr<platform::ReviewOperation> request = _reviewManager->RequestReviewFlow();
    const platform::ReviewOperation* asked = request.get();
    const std::function<bool()> answered = [asked] { return asked->IsDone(); };
    // The routine is suspended here until the store has answered, and the request must be done
    // before its success or result is read.
    co_await engine::Until(answered);
    if (!request->IsSuccessful()) co_return;  // the store said no: nothing to show, nothing to tell
    // The launch needs the result of the finished request, so the two operations cannot overlap.
    const std::shared_ptr<platform::ReviewOperation> launch = _reviewManager->LaunchReviewFlow(request->Result());
    const platform::ReviewOperation* shown = launch.get();
    const std::function<bool()> finished = [shown] { return shown->IsDone(); };
    co_await engine::Until(finished);
}

void RateUsProcess::OnRatedUs() {
    // The rated flag is stored before the completion runs and before the store page is asked for,
    // so both find the rating already recorded.
    LocalStorage::SetIsAppRated(true);
    showRateUs = false;
    HideRateUsButton();
    OnComplete(true);
    // The None type makes the store event read "GoingToMarket None", which sets it apart from the
    // promotion surfaces.
    MarketURLHelper::OpenMarketUrl(RatingConfig::AppStoreId(), PromotionType::None);
}

void RateUsProcess::OnLater() {
    LocalStorage::SetNextRateUsCount(LATER_SESSIONS);
    HideRateUsButton();
    OnComplete(true);
}

void RateUsProcess::OnDecline() {
    LocalStorage::SetNextRateUsCount(LATER_SESSIONS);
    OnComplete(true);
}

void RateUsProcess::OnMailSent() {
    HideRateUsButton();
    // Sending mail has its own interval, MAIL_SESSIONS; postponing and closing use LATER_SESSIONS.
    LocalStorage::SetNextRateUsCount(MAIL_SESSIONS);
    OnComplete(true);
}

void RateUsProcess::OnComplete(bool value) {
    // Flows started from the menu or through RateUs pass no completion, so the endings can call
    // this without checking. A second call in the same flow also stops here.
    if (!IsCompleted) return;
    // Forgotten before the call, so a completion that starts a new flow keeps its own.
    auto completed = std::move(IsCompleted);
    IsCompleted = nullptr;
    completed(value);
}
