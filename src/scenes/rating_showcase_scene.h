#pragma once
// "RatingShowcase": the rate-us flow, its panels and the feedback form, one button each, for trying them by
// hand and for scripted runs:
//   "StartRating"    the flow's first question (RateUsProcess::OnStartRatingProcess, no completion)
//   "ShowRateUsPanel", "ShowMailForm", "ShowLovePanel"   open that popup
// A stand-in for the main menu's rate-us button ("RateUsBadge") shows whether the flow wants it, and the
// "Schedule" line at the top tells the start count, when the offer is next due and whether the app is rated.
namespace scenes {

constexpr const char* RATING_SHOWCASE_SCENE = "RatingShowcase";

void BuildRatingShowcaseScene();

}  // namespace scenes
