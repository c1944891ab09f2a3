#pragma once
// "UiShowcase": every dialog and info box the app raises, and a plain slide popup, one button each, for
// looking at them and for scripted runs (tap the button, then "YesButton", "NoButton", "OkButton" or
// "CloseButton" on the box). The last answer shows in the "Answer" line at the top.
namespace scenes {

constexpr const char* UI_SHOWCASE_SCENE = "UiShowcase";

void BuildUiShowcaseScene();

}  // namespace scenes
