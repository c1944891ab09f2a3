/*
 * Runs the buttons of a panel that leads to the rating flow or to web pages. Each handler plays
 * the click sound, does its action and closes the panel; all but the watch button then report an
 * event.
 */
#include "promotion/love_panel.h"

#include "platform/engine/device.h"
#include "platform/engine/trace.h"
#include "promotion/rate_us_process.h"
#include "promotion/rating_config.h"
#include "telemetry/analytics_const.h"
#include "telemetry/analytics_script.h"
#include "ui/ui_sounds.h"

using qmk::analytics::AnalyticsConst;

namespace {
// Uses nothing of the panel, so the handlers can call it after Close().
void Report(const char* eventName) { AnalyticsScript::Instance()->SendEvent(eventName, "1", ""); }
}  // namespace

void LovePanel::OnRateUsBtnClick() {
    UiSounds::PlayButtonClick();
    // Without a rating flow an error is traced, but the panel still closes and the click is still
    // reported.
    if (RateUsProcess* process = RateUsProcess::Instance())
        process->RateUs();
    else
        engine::Trace::Error("love panel: no rating flow in this scene");
    Close();
    Report(AnalyticsConst::RATE_US);
}

void LovePanel::OnLikeUsBtnClick() {
    UiSounds::PlayButtonClick();
    engine::Device::OpenURL(RatingConfig::LikeUsUrl());
    Close();
    Report(AnalyticsConst::LIKE_CLICK);
}

void LovePanel::OnWatchUsBtnClick() {
    UiSounds::PlayButtonClick();
    engine::Device::OpenURL(RatingConfig::WatchUsUrl());
    Close();
}

void LovePanel::OnVisitUsBtnClick() {
    UiSounds::PlayButtonClick();
    engine::Device::OpenURL(RatingConfig::VisitUsUrl());
    Close();
    Report(AnalyticsConst::VISIT_CLICK);
}
