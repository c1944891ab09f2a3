/*
 * Lays out a test page: a canvas with an answer line, a grid of twelve buttons, and the popups,
 * panel, toast, gate and dialog creator those buttons act on. Eight buttons come from a table of
 * dialog calls, and the last four are wired by hand. Handlers hold references and test them before
 * use, and they look up the dialog creator and the gate at tap time because both are built after
 * their buttons. Build order also sets what covers what, so the dialog creator comes last.
 */
#include "scenes/ui_showcase_scene.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"
#include "scenes/hold_gate_template.h"
#include "scenes/persistent_objects.h"
#include "scenes/ui_kit.h"
#include "scenes/ui_templates.h"
#include "ui/dialog_box_creator.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes {
namespace {

// The showcase buttons: purple pills, 300x84.
engine::Button* MenuButton(GameObject* parent, const std::string& name, const std::string& caption, Vector2 centre) {
    return kit::ShowcaseButton(parent, name, caption, centre, {300, 84}, kit::FRAME, 36);
}

// The switch has no default, so a value outside the three enumerators falls through to "?" and the
// answer line still gets a text.
const char* ClickName(ButtonClickType type) {
    switch (type) {
        case ButtonClickType::OPTION1: return "OPTION1";
        case ButtonClickType::OPTION2: return "OPTION2";
        case ButtonClickType::CLOSE: return "CLOSE";
    }
    return "?";
}

// The name becomes the button's object name, which scripted runs tap. The caption is shown on the
// button and also starts the answer text. The creator is passed to raise at tap time, so the table
// can exist before any creator does.
struct Entry {
    const char* name;
    const char* caption;
    std::function<void(DialogBoxCreator&, ButtonClickCallback)> raise;
};

// The table is static because the click handlers keep pointers to its entries long after the scene
// has been built. A local vector would leave them dangling, and so would changing the vector's
// size later.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"ShowRateUs", "Rate us",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             c.CreateNewDialogBox("Do you like our app?", "Yes", "No", true, cb, DialogBoxType::Feedback);
         }},
        {"ShowFeedback", "Feedback",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             c.CreateNewDialogBox("Please help us improve?", "Sure", "Later", true, cb, DialogBoxType::Feedback);
         }},
        {"ShowErase", "Erase",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             c.CreateNewDialogBox("Erase all videos?", "Yes", "No", cb, DialogBoxType::Info);
         }},
        {"ShowUpdate", "Update",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             c.CreateNewDialogBox("New Update is available.\n Update Now?.", "Yes", "No", cb, DialogBoxType::Info);
         }},
        {"ShowThanks", "Thanks",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             c.CreateNewDialogBox("Thank you for helping us!", cb, DialogBoxType::Thanks);
         }},
        {"ShowParental", "Grown-ups",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             c.CreateNewDialogBox("Please ask a grown-up to continue.", "Continue", true, cb,
                                  DialogBoxType::ParentalControls);
         }},
        {"ShowOkOnly", "OK only",
         [](DialogBoxCreator& c, ButtonClickCallback) {
             // The callback is dropped here and in the Help entry, so those two boxes leave the
             // answer line as it was.
             c.CreateNewDialogBox("Your settings are saved.", DialogBoxType::Settings);
         }},
        {"ShowHelp", "Help",
         [](DialogBoxCreator& c, ButtonClickCallback) {
             c.CreateNewInfoBox("Trace each letter with your finger, following the numbers.", "Info");
         }},
    };
    return entries;
}


}  // namespace

void BuildUiShowcaseScene() {
    BuildPersistentObjects();
    engine::Text* answer = nullptr;
    GameObject* canvasObject = kit::ShowcaseCanvas("Answer", answer);
    answer->text = "Tap a button to raise a box";

    // Three columns of four, each top to bottom, clear of the toast along the bottom edge.
    auto place = [](size_t i) {
        // The divisions are done on integers before the casts, which gives a whole column and row.
        // For i = 5 that is column 1, row 1, so {640, 490}; i = 11 is the last slot, at {1030,
        // 270}.
        return Vector2{250.0f + 390.0f * static_cast<float>(i / 4), 600.0f - 110.0f * static_cast<float>(i % 4)};
    };
    const auto& entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::Button* button = MenuButton(canvasObject, entries[i].name, entries[i].caption, place(i));
        engine::Ref<engine::Text> line = answer;
        // Points into the static table, so capturing the bare pointer outlives this loop.
        const Entry* entry = &entries[i];
        button->onClick.Add(engine::Delegate<>::Owned(button, [entry, line] {
            DialogBoxCreator* creator = DialogBoxCreator::Instance();
            if (!creator) return;
            entry->raise(*creator, [entry, line](ButtonClickType type) {
                // Runs when the box answers, not at the tap, so the line is tested again. An
                // OPTION1 answer to the first entry reads "Rate us: OPTION1".
                if (line) line->text = std::string(entry->caption) + ": " + ClickName(type);
            });
        }));
    }

    SlidePopup* popup = BuildSlidePopup(canvasObject, "ShowcasePopup", "Well done!",
                                        "You traced every letter today.\nCome back tomorrow for more.");
    engine::Ref<SlidePopup> popupRef = popup;
    // The hand-made buttons continue the grid after the table: with eight entries they take slots
    // 8 to 11, the whole third column. A ninth entry would push the last of them into a fourth
    // column.
    MenuButton(canvasObject, "ShowPopup", "Popup", place(entries.size()))
        ->onClick.Add(engine::Delegate<>::Owned(popup, [popupRef] {
            if (popupRef) popupRef->Open(nullptr);
        }));

    // Kept in a variable because its click needs the panel, which does not exist yet. The handler
    // is added further down.
    engine::Button* showPanel = MenuButton(canvasObject, "ShowPanel", "Panel", place(entries.size() + 1));
    MenuButton(canvasObject, "ShowToast", "Toast", place(entries.size() + 2))
        ->onClick.Add(engine::Delegate<>::Lambda(nullptr, [] {
            // Two texts are sent from one tap, so the page also shows how the toast deals with a
            // second text that arrives at once.
            PopUp::PopIn("Saved!");
            PopUp::PopIn("See you tomorrow");
        }));

    // Made after the menu, so that its mask covers it.
    UI::Panel* panel = BuildGenericPanel(canvasObject, "ShowcasePanel", "Before you go",
                                         "Would you like to keep tracing\nor take a break?");
    engine::Ref<engine::Text> answerRef = answer;
    engine::Ref<UI::Panel> panelRef = panel;
    // Here x is the button's offset from the middle of the panel's button row. With buttons 280
    // wide, -170 and 170 leave a gap of 60 between them.
    struct Choice {
        const char* name;
        bool primary;
        float x;
    };
    for (const Choice& c : {Choice{"Keep going", true, -170}, Choice{"Take a break", false, 170}}) {
        // An own copy of the caption, captured by value, because the handler runs after the loop
        // variable is gone.
        const std::string said = c.name;
        engine::Button* b = panel->AddButton(said, [answerRef, panelRef, said] {
            if (answerRef) answerRef->text = "Panel: " + said;
            if (panelRef) panelRef->Hide();
        }, c.primary);
        // The button templates place their button at the centre of its parent, so without this the
        // two choices could lie on top of each other.
        if (b) b->gameObject()->rect()->anchoredPosition = {c.x, 0};
    }
    showPanel->onClick.Add(engine::Delegate<>::Owned(panel, [panelRef] {
        if (panelRef) panelRef->Show();
    }));
    MenuButton(canvasObject, "ShowGate", "Hold gate", place(entries.size() + 3))
        ->onClick.Add(engine::Delegate<>::Owned(answer, [answerRef] {
            // The gate is built after this button, so it can only be looked up when the tap comes.
            // Without one the tap does nothing.
            ButtonAnimatorHandler* gate = ButtonAnimatorHandler::Instance();
            if (!gate) return;
            gate->OpenButtonHandler([answerRef](bool completed) {
                if (answerRef) answerRef->text = completed ? "Hold gate: completed" : "Hold gate: closed";
            });
        }));
    BuildToast(canvasObject);
    BuildHoldGate(canvasObject);

    // Boxes go above the popup and the buttons.
    BuildDialogBoxCreator(canvasObject);
}

}  // namespace scenes
