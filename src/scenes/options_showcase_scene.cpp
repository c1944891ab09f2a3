/*
 * Puts together a scene from shared builders and a few objects of its own. The persistent objects
 * and the input object come first, then one canvas whose children are created back to front: paper
 * colour, optional picture, quit button, options corner, dialog box creator and hold gate. Later
 * siblings draw over earlier ones, so the order of the last three calls keeps dialog boxes and the
 * gate above the options popups.
 */
#include "scenes/options_showcase_scene.h"

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"
#include "scenes/hold_gate_template.h"
#include "scenes/options_templates.h"
#include "scenes/persistent_objects.h"
#include "scenes/ui_templates.h"
#include "shell/main_app_input.h"
#include "ui/quit_animator_button.h"

using engine::Color;
using engine::GameObject;

namespace scenes {

void BuildOptionsShowcaseScene() {
    BuildPersistentObjects();
    GameObject* input = GameObject::Create("MainAppInput");
    input->AddComponent<MainAppInput>();

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    GameObject* backdrop = GameObject::Create("Backdrop", canvasObject);
    backdrop->AddRect().Stretch();
    auto* paper = backdrop->AddComponent<engine::Image>();
    paper->color = Color::FromBytes(255, 243, 224);
    paper->raycastTarget = false;
    // When the picture cannot be loaded, the plain paper colour stays as the background.
    if (auto picture = engine::Resources::LoadPicture("pictures/background")) {
        GameObject* o = GameObject::Create("Picture", canvasObject);
        o->AddRect().Stretch();
        auto* image = o->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::FromPicture(picture);
        image->raycastTarget = false;
    }

    // The quit control in the top-left corner, where the main scene keeps it.
    GameObject* back = GameObject::Create("BackButton", canvasObject);
    back->SetActive(false);
    engine::UiRect& r = back->AddRect();
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = {OptionsTemplates::TRAY_BUTTON_SIDE, OptionsTemplates::TRAY_BUTTON_SIDE};
    // Measured from the canvas's top-left corner to the button's centre: with a side of 120 this
    // gives {100, -100}, which leaves a 40-unit margin on both edges.
    r.anchoredPosition = {40 + OptionsTemplates::TRAY_BUTTON_SIDE / 2, -40 - OptionsTemplates::TRAY_BUTTON_SIDE / 2};
    auto* face = back->AddComponent<engine::Image>();
    if (auto picture = engine::Resources::LoadPicture(PersistentObjects::NAV_BACK_PICTURE))
        face->sprite = engine::Sprite::FromPicture(picture);
    face->preserveAspect = true;
    back->AddComponent<engine::Button>();
    back->AddComponent<QuitAnimatorButton>();
    back->SetActive(true);

    BuildOptionsCorner(canvasObject);
    BuildDialogBoxCreator(canvasObject);
    BuildHoldGate(canvasObject);
}

}  // namespace scenes
