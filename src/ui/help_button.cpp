/*
 * Runs the base class's click first, then raises the info box, so the click itself is handled even
 * when the scene has no creator.
 */
#include "ui/help_button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "ui/dialog_box_creator.h"

void HelpButton::OnClickHandle() {
    CustomButton::OnClickHandle();
    DialogBoxCreator* creator = DialogBoxCreator::Instance();
    if (!creator) {
        engine::Trace::Error("button " + gameObject()->name + ": no dialog box creator in this scene");
        return;
    }
    creator->CreateNewInfoBox(message, HEADLINE);
}
