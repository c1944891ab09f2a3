#pragma once
// RateUsPanel: the slide popup that asks for a store rating; opened with no panel manager.
//   OnRateUs   RateUsProcess::OnRatedUs (rated for good, the store page opens), then close
//   OnLater    RateUsProcess::OnLater, then close
//   OnDecline  the offer moves 20 starts on, RateUsProcess::OnComplete(true), then close
// Without a rating flow in the scene the answers only move the schedule and close.
#include "ui/slide_popup.h"

class RateUsPanel final : public SlidePopup {
public:
    void OnRateUs();
    void OnLater();
    void OnDecline();
};
