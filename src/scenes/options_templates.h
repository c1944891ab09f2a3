#pragma once
// The main scene's corner for grown-ups, built in code: the options tray behind "OptionsButton" (a gated
// gear in the top-right corner) with "SettingsButton", "FAQButton" and "HelpButton", the panel manager, the
// settings popup (four switches, the progress report button, "V : 2.41", erase and privacy buttons) and the
// FAQ popup. Everything is large (tray buttons 120 reference pixels, switches 180 x 84) and worded: only
// grown-ups get past the gate.
//
// Build order matters for drawing: build the corner, then the scene's dialog box creator and the hold gate,
// so that boxes and the gate draw over the popups.
#include "platform/engine/game_object.h"
#include "ui/faq_panel.h"
#include "ui/option_panel.h"
#include "ui/panel_manager.h"
#include "ui/settings_popup.h"

namespace scenes {

struct OptionsTemplates {
    static constexpr const char* PANEL_MANAGER = "PanelManager";
    static constexpr const char* POPUP_LAYER = "OptionsPopups";
    static constexpr const char* OPTIONS_BUTTON = "OptionsButton";
    static constexpr const char* TRAY = "OptionsTray";
    static constexpr const char* SETTINGS_BUTTON = "SettingsButton";
    static constexpr const char* FAQ_BUTTON = "FAQButton";
    static constexpr const char* HELP_BUTTON = "HelpButton";
    static constexpr const char* SETTINGS_POPUP = "SettingsPopup";
    static constexpr const char* FAQ_POPUP = "FAQPanel";
    static constexpr const char* SOUNDS_SWITCH = "SoundsSwitch";
    static constexpr const char* MUSIC_SWITCH = "MusicSwitch";
    static constexpr const char* AUTOPLAY_SWITCH = "AutoplaySwitch";
    static constexpr const char* VERSION_TEXT = "VersionText";
    static constexpr const char* ERASE_BUTTON = "EraseButton";
    static constexpr const char* PRIVACY_BUTTON = "PrivacyButton";
    static constexpr const char* REPORT_BUTTON = "ProgressReportButton";
    static constexpr const char* CLOSE_BUTTON = "CloseButton";
    static constexpr const char* HELP_MESSAGE =
        "Pick a letter, a number or a shape, then trace it with a finger. Follow the numbers: each stroke fills "
        "as it is traced.";
    static constexpr float TRAY_BUTTON_SIDE = 120;
};

struct OptionsCorner {
    PanelManager* manager = nullptr;
    OptionPanel* tray = nullptr;
    SettingsPopup* settings = nullptr;
    FAQPanel* faq = nullptr;
};

// A closed settings popup under `parent`; its privacy page comes from the deployment setting "privacy_url".
SettingsPopup* BuildSettingsPopup(engine::GameObject* parent);
// A closed FAQ popup under `parent`.
FAQPanel* BuildFAQPanel(engine::GameObject* parent);
// The whole corner under `canvas`: tray (closed), manager and both popups, wired together.
OptionsCorner BuildOptionsCorner(engine::GameObject* canvas);

}  // namespace scenes
