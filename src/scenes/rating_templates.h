#pragma once
// The rating and feedback popups, built in code on the look of the app's boxes (a card on a dimmed backdrop,
// the reading font, big round buttons a grown-up hits at once). Each is built closed and parked, ready to
// Open(nullptr). Object names for scripted runs:
//   "MailUsPanel"   "FeedbackField" (the text field), "SendButton", "LaterButton", "CloseButton"
//   "LovePanel"     "RateButton", "LikeButton", "WatchButton", "VisitButton", "CloseButton"
//   "RateUsPanel"   "RateButton", "LaterButton", "DeclineButton"
#include "platform/engine/game_object.h"
#include "promotion/love_panel.h"
#include "promotion/mail_us_panel.h"
#include "promotion/rate_us_panel.h"

namespace scenes {

struct RatingTemplates {
    static constexpr const char* MAIL_US_PANEL = "MailUsPanel";
    static constexpr const char* LOVE_PANEL = "LovePanel";
    static constexpr const char* RATE_US_PANEL = "RateUsPanel";
    static constexpr const char* FEEDBACK_FIELD = "FeedbackField";
    static constexpr const char* SEND_BUTTON = "SendButton";
    static constexpr const char* LATER_BUTTON = "LaterButton";
    static constexpr const char* DECLINE_BUTTON = "DeclineButton";
    static constexpr const char* RATE_BUTTON = "RateButton";
    static constexpr const char* LIKE_BUTTON = "LikeButton";
    static constexpr const char* WATCH_BUTTON = "WatchButton";
    static constexpr const char* VISIT_BUTTON = "VisitButton";
    static constexpr const char* CLOSE_BUTTON = "CloseButton";
};

// The feedback form: a headline, a line of help, a large text field, "Send" and "Later"; the corner close
// button is "Later" too, as the form's only way out besides sending.
MailUsPanel* BuildMailUsPanel(engine::GameObject* parent);
// Four large buttons: rate, like, watch, visit; the corner close button just closes.
LovePanel* BuildLovePanel(engine::GameObject* parent);
// The store-rating question: "Rate", "Later", "No, thanks".
RateUsPanel* BuildRateUsPanel(engine::GameObject* parent);

}  // namespace scenes
