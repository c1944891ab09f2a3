/*
 * Builds dialogs from blueprints and opens them. Each creation method follows the same path:
 * MakeBox instantiates the blueprint under the panel, a set-up call fills it in, and the box is
 * traced and opened. Set-up has to come before the trace, which reads the finished texts and
 * active buttons. When no box can be made the methods return null, and a callback passed in is
 * never called.
 */
#include "ui/dialog_box_creator.h"

#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"

void DialogBoxCreator::OnCreate() { instance_ = this; }

void DialogBoxCreator::OnDestroy() {
    // Only the current instance clears the pointer, so destroying an older creator does not unset
    // a newer one.
    if (instance_.Get() == this) instance_.Reset();
}

DialogBoxTemplate DialogBoxCreator::GetDialogBoxType(DialogBoxType type) const {
    // The first entry of a matching type wins; later duplicates are ignored.
    for (const DialogBoxTemplate& t : dialogBoxTemplates)
        if (t.type == type) return t;
    if (dialogBoxTemplates.empty()) {
        // The scene must list at least one; without any the box still opens, with no headline or picture.
        engine::Trace::Error("dialog box creator has no dialog templates");
        return {type, "", nullptr};
    }
    // An unlisted type falls back to the first entry. The record returned then carries that
    // entry's type, not the one asked for.
    return dialogBoxTemplates.front();
}

// Makes a box of either kind and returns null on failure, so callers must test the result before
// set-up.
template <class Box>
Box* DialogBoxCreator::MakeBox(const std::string& blueprint) {
    if (!panel) {
        engine::Trace::Error("dialog box creator has no panel to put boxes under");
        return nullptr;
    }
    engine::GameObject* made = engine::Resources::Instantiate(blueprint, panel.Get());
    if (!made) return nullptr;
    Box* box = made->GetComponent<Box>();
    if (!box) {
        engine::Trace::Error("box template \"" + blueprint + "\" has no box on its root");
        // The object is already in the scene under the panel, so it is removed at once rather than
        // left behind as a stray.
        engine::Engine::Current().DestroyImmediate(made);
        return nullptr;
    }
    // Scale zero keeps the box out of sight while it is being set up; opening it brings it into
    // view.
    made->transform().SetLocalScale({0, 0, 0});
    return box;
}

// Expects a box that is already set up and not null; each caller returns early when MakeBox fails.
DialogBox* DialogBoxCreator::Show(DialogBox* box) {
    engine::Trace::Emit("dialog", {{"body", box->messageBody ? box->messageBody->text : std::string()},
                                   {"buttons", box->ShownLabels()},
                                   {"headline", box->headlineText ? box->headlineText->text : std::string()},
                                   {"close", box->CloseBtn && box->CloseBtn->gameObject()->ActiveSelf()}});
    box->Open(nullptr);
    // The box destroys itself after closing, so a caller that keeps this pointer should hold it in
    // a Ref.
    return box;
}

DialogBox* DialogBoxCreator::CreateNewDialogBox(const std::string& body, const std::string& btn1,
                                                const std::string& btn2, bool showClose, ButtonClickCallback callback,
                                                DialogBoxType dialogBoxType) {
    DialogBox* box = MakeBox<DialogBox>(dialogBoxBlueprint);
    if (!box) return nullptr;
    // The callback is moved into the box, which keeps it until an answer arrives.
    box->SetUpDialogBox(body, btn1, btn2, showClose, std::move(callback), GetDialogBoxType(dialogBoxType));
    return Show(box);
}

DialogBox* DialogBoxCreator::CreateNewDialogBox(const std::string& body, const std::string& btn1,
                                                const std::string& btn2, ButtonClickCallback callback,
                                                DialogBoxType dialogBoxType) {
    DialogBox* box = MakeBox<DialogBox>(dialogBoxBlueprint);
    if (!box) return nullptr;
    box->SetUpDialogBox(body, btn1, btn2, std::move(callback), GetDialogBoxType(dialogBoxType));
    return Show(box);
}

// This form shows the solo button, so the callback can receive only OPTION1.
DialogBox* DialogBoxCreator::CreateNewDialogBox(const std::string& body, const std::string& btn1,
                                                ButtonClickCallback callback, DialogBoxType dialogBoxType) {
    DialogBox* box = MakeBox<DialogBox>(dialogBoxBlueprint);
    if (!box) return nullptr;
    box->SetUpDialogBox(body, btn1, std::move(callback), GetDialogBoxType(dialogBoxType));
    return Show(box);
}

// With showClose true the callback can receive CLOSE as well as OPTION1, so it has to tell the two
// apart.
DialogBox* DialogBoxCreator::CreateSoloWithClose(const std::string& body, const std::string& btn1, bool showClose,
                                                 ButtonClickCallback callback, DialogBoxType dialogBoxType) {
    DialogBox* box = MakeBox<DialogBox>(dialogBoxBlueprint);
    if (!box) return nullptr;
    box->SetUpDialogBox(body, btn1, showClose, std::move(callback), GetDialogBoxType(dialogBoxType));
    return Show(box);
}

DialogBox* DialogBoxCreator::CreateNewDialogBox(const std::string& body, ButtonClickCallback callback,
                                                DialogBoxType dialogBoxType) {
    DialogBox* box = MakeBox<DialogBox>(dialogBoxBlueprint);
    if (!box) return nullptr;
    box->SetUpDialogBox(body, std::move(callback), GetDialogBoxType(dialogBoxType));
    return Show(box);
}

// Suits plain notices: nothing tells the caller when the box has been dismissed.
DialogBox* DialogBoxCreator::CreateNewDialogBox(const std::string& body, DialogBoxType dialogBoxType) {
    DialogBox* box = MakeBox<DialogBox>(dialogBoxBlueprint);
    if (!box) return nullptr;
    box->SetUpDialogBox(body, GetDialogBoxType(dialogBoxType));
    return Show(box);
}

InfoBox* DialogBoxCreator::CreateNewInfoBox(const std::string& body, const std::string& headline) {
    InfoBox* box = MakeBox<InfoBox>(infoBoxBlueprint);
    if (!box) return nullptr;
    box->SetUpInfoBox(body, headline);
    // Show accepts only a DialogBox, so the same trace fields are written here by hand. The
    // explicit array() records an empty list of buttons, where empty braces would give a JSON
    // null.
    engine::Trace::Emit("dialog", {{"body", body},
                                   {"buttons", nlohmann::json::array()},
                                   {"headline", headline},
                                   {"close", true}});
    box->Open(nullptr);
    return box;
}
