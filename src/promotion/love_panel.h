#pragma once
// LovePanel: the slide popup of rating and the maker's pages. Each button plays the click, does its action,
// closes the panel and then reports (parameter "1", empty value):
//   OnRateUsBtnClick   RateUsProcess::RateUs()          "rate_us"
//   OnLikeUsBtnClick   the social-network page          "like_clicked"
//   OnWatchUsBtnClick  the video-channel page           (no event)
//   OnVisitUsBtnClick  the web site                     "visit_clicked"
// The pages are configuration (rating_config.h) and open through the device seam.
#include "ui/slide_popup.h"

class LovePanel final : public SlidePopup {
public:
    void OnRateUsBtnClick();
    void OnLikeUsBtnClick();
    void OnWatchUsBtnClick();
    void OnVisitUsBtnClick();
};
