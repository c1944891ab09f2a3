#pragma once
// The menus and the way in, laid out for 1280x800 reference pixels:
//   "Start"       the first scene: the start-up object (FirstScript) and the logo for START_LOGO_SECONDS,
//                 then "Launcher"
//   "Launcher"    the logo still, while the launcher loads "MainScene" in the background and arms the welcome
//   "MainScene"   "ALPHABET", "NUMBERS", "SHAPE" (big drawn pictures), and the grown-ups' corner: "BackButton"
//                 (quit gate) top left, "OptionsButton" top right with its tray ("SettingsButton", "FAQButton",
//                 "HelpButton", "LoveButton"), "RateUsButton" bottom right once the offer is due; the back key's
//                 handler, the rating flow with its mail form and love panel, the first-run tutorial, the hold
//                 gate and the dialogs over them
//   "Categories"  the panel of the chosen category: letters ("UPPERCASE", "LOWERCASE", "WORD" and the worksheet
//                 sets "UPPERCASESHEET", "LOWERCASESHEET"), numbers ("NUMBER", "NUMWORKSHEET"), shapes
//                 ("SHAPEBASICWORKSHEET", "SHAPEOBJECTWORKSHEET"); the navigation button goes back
//   "Worksheets"  is built by worksheets_scene.h
// Every control is a drawn picture at least 64 reference pixels across; words only on the grown-ups' side.
#include <functional>

#include "scenes/options_templates.h"

namespace scenes {

constexpr const char* START_SCENE = "Start";
constexpr const char* LAUNCHER_SCENE = "Launcher";
constexpr float START_LOGO_SECONDS = 1.0f;

struct MenuNames {
    static constexpr const char* MANAGER = "MainSceneManager";
    static constexpr const char* CORNER = "CornerButtons";
    static constexpr const char* BACK = "BackButton";
    static constexpr const char* RATE_US = "RateUsButton";
    // The options corner's names are its template's.
    static constexpr const char* OPTIONS = OptionsTemplates::OPTIONS_BUTTON;
    static constexpr const char* TRAY = OptionsTemplates::TRAY;
    static constexpr const char* SETTINGS = OptionsTemplates::SETTINGS_BUTTON;
    static constexpr const char* FAQ = OptionsTemplates::FAQ_BUTTON;
    static constexpr const char* HELP = OptionsTemplates::HELP_BUTTON;
    static constexpr const char* LOVE = "LoveButton";
    static constexpr const char* SELECTOR = "CategorySelector";
    static constexpr const char* ALPHABETS = "Alphabets";
    static constexpr const char* NUMBERS = "Numbers";
    static constexpr const char* SHAPES = "Shapes";
    static constexpr const char* SET_NAME = "SetName";
};

// What the love button opens, filled in while the main scene lives; empty, its press is reported (trace error).
struct MainMenuSlots {
    static inline std::function<void()> ShowLove;
};

void BuildStartScene();
void BuildLauncherScene();
void BuildMainScene();
void BuildCategoriesScene();
// The table scene's sub-category check (TracingCatSelectedManager) put into a table scene built by `table`.
void BuildTracingMainWith(const std::function<void()>& table);

}  // namespace scenes
