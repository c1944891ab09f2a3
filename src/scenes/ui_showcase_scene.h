#pragma once
// "UiShowcase": every dialog and info box the app raises, a plain slide popup, a generic panel and two toast
// texts, one button each, for looking at them and for scripted runs (tap the button, then "YesButton",
// "NoButton", "OkButton" or "CloseButton" on the box), and the hold-to-confirm gate ("ShowGate", then hold
// "HoldButton" for 2 s or tap its "CloseButton"). The last answer shows in the "Answer" line at the top.
namespace scenes {

constexpr const char* UI_SHOWCASE_SCENE = "UiShowcase";

void BuildUiShowcaseScene();

}  // namespace scenes
