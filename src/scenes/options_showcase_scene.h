#pragma once
// "OptionsShowcase": the main scene's grown-ups' corner on its own, to try by hand and for scripted runs.
// Tap "OptionsButton" and hold "HoldButton" for 2 s to open the tray; then "SettingsButton", "FAQButton" or
// "HelpButton". The back key (or "BackButton") is the quit gate, as on the main scene.
namespace scenes {

constexpr const char* OPTIONS_SHOWCASE_SCENE = "OptionsShowcase";

void BuildOptionsShowcaseScene();

}  // namespace scenes
