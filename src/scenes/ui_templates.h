#pragma once
// The popup templates, built in code: a dialog box, an info box and a plain slide popup (headline, message and
// a close button). Every box is a card on a dimmed backdrop, with its text in the reading font, big round
// buttons a parent can hit at arm's length, and the answer buttons hidden until a set-up shows them:
//   "YesButton" / "NoButton"  the two-answer row (green / orange)
//   "OkButton"                the single answer (blue)
//   "CloseButton"             the corner close button
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "ui/dialog_box_creator.h"
#include "ui/dialog_box_template.h"
#include "ui/slide_popup.h"

namespace scenes {

struct UiTemplates {
    static constexpr const char* DIALOG_BOX = "ui/DialogBox";
    static constexpr const char* INFO_BOX = "ui/InfoBox";
    static constexpr const char* SLIDE_POPUP = "ui/SlidePopup";
    static constexpr const char* YES_BUTTON = "YesButton";
    static constexpr const char* NO_BUTTON = "NoButton";
    static constexpr const char* OK_BUTTON = "OkButton";
    static constexpr const char* CLOSE_BUTTON = "CloseButton";
    static constexpr const char* DIALOG_PANEL = "DialogPanel";
};

// Registers the three popup templates and the generic panel's two button templates (again is harmless).
void RegisterUiTemplates();

// One template per dialog kind, each with its headline and picture.
std::vector<DialogBoxTemplate> DefaultDialogTemplates();

// A full-screen "DialogPanel" under `canvas` holding the scene's DialogBoxCreator, set up with the box
// templates and `templates`.
DialogBoxCreator* BuildDialogBoxCreator(engine::GameObject* canvas,
                                        std::vector<DialogBoxTemplate> templates = DefaultDialogTemplates());

// A closed slide popup named `name` under `parent`, built from the plain popup template with its headline and
// message; its "CloseButton" closes it.
SlidePopup* BuildSlidePopup(engine::GameObject* parent, const std::string& name, const std::string& headline,
                            const std::string& message);

}  // namespace scenes
