#pragma once
// Raises dialog and info boxes with one call. One per scene (Instance, the creator of the current scene):
// each box is made from the blueprint template under `panel`, set up, put at scale zero and opened with no
// panel manager. The kind of a dialog picks its headline and picture from `dialogBoxTemplates`; a kind with
// no template of its own gets the first one.
// Trace: {"ev":"dialog","body":…,"buttons":[labels shown],"headline":…,"close":bool} for every box raised
// (an info box lists no buttons).
#include <concepts>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "ui/button_click_type.h"
#include "ui/dialog_box.h"
#include "ui/dialog_box_template.h"
#include "ui/dialog_box_type.h"
#include "ui/info_box.h"

class DialogBoxCreator final : public engine::Component {
public:
    // Template paths (engine::Resources::RegisterTemplate).
    std::string dialogBoxBlueprint;
    std::string infoBoxBlueprint;
    engine::Ref<engine::GameObject> panel;
    std::vector<DialogBoxTemplate> dialogBoxTemplates;

    static DialogBoxCreator* Instance() { return instance_.Get(); }

    // Each returns the new box (valid for the current call only), or nullptr when it could not be made.
    DialogBox* CreateNewDialogBox(const std::string& body, const std::string& btn1, const std::string& btn2,
                                  bool showClose, ButtonClickCallback callback, DialogBoxType dialogBoxType);
    DialogBox* CreateNewDialogBox(const std::string& body, const std::string& btn1, const std::string& btn2,
                                  ButtonClickCallback callback, DialogBoxType dialogBoxType);
    DialogBox* CreateNewDialogBox(const std::string& body, const std::string& btn1, ButtonClickCallback callback,
                                  DialogBoxType dialogBoxType);
    // Constrained to a real bool, so that a second label given as a string literal never lands here.
    template <std::same_as<bool> B>
    DialogBox* CreateNewDialogBox(const std::string& body, const std::string& btn1, B showClose,
                                  ButtonClickCallback callback, DialogBoxType dialogBoxType) {
        return CreateSoloWithClose(body, btn1, showClose, std::move(callback), dialogBoxType);
    }
    DialogBox* CreateNewDialogBox(const std::string& body, ButtonClickCallback callback, DialogBoxType dialogBoxType);
    DialogBox* CreateNewDialogBox(const std::string& body, DialogBoxType dialogBoxType);

    InfoBox* CreateNewInfoBox(const std::string& body, const std::string& headline);

    // The first template of that kind, else the first of the list.
    DialogBoxTemplate GetDialogBoxType(DialogBoxType type) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    DialogBox* CreateSoloWithClose(const std::string& body, const std::string& btn1, bool showClose,
                                   ButtonClickCallback callback, DialogBoxType dialogBoxType);
    template <class Box>
    Box* MakeBox(const std::string& blueprint);
    DialogBox* Show(DialogBox* box);

    static inline engine::Ref<DialogBoxCreator> instance_;
};
