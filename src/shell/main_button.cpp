/*
 * Shows and hides the corner buttons through one helper, ToggleButton, and passes taps on to
 * others. Scene changes go to the shared GameSceneChanger, and a back tap goes to the
 * MenuSeams::OnEscapePress slot, so this class holds no quitting logic of its own.
 */
#include "shell/main_button.h"

#include "audio/other_audio_sources.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "shell/game_scene_changer.h"
#include "shell/local_storage.h"
#include "ui/menu_seams.h"

void MainButton::OnCreate() { instance_ = this; }

void MainButton::OnDestroy() {
    // An older instance may be destroyed after a newer one has registered, and must not clear the
    // newer one's entry.
    if (instance_.Get() == this) instance_ = nullptr;
}

void MainButton::OnStart() {
    if (panel) panel->SetTrigger(POP_IN);
    const bool wanted = ShowRateUsWanted ? ShowRateUsWanted() : LocalStorage::IsRateUsApplicable();
    ToggleButton(rateUs.Get(), wanted);
    ToggleButton(options.Get(), true);
    // Only this call passes a sprite; the two above leave backButtonImage as it is.
    ToggleButton(backButton.Get(), true, quit);
}

void MainButton::ToggleButton(engine::Animator* anim, bool shouldShow, std::shared_ptr<const engine::Sprite> sprite) {
    if (!anim) return;
    if (sprite && backButtonImage) backButtonImage->sprite = std::move(sprite);
    anim->Reset();
    if (shouldShow) {
        anim->gameObject()->SetActive(true);
        anim->Play(ENTER);
    } else {
        anim->gameObject()->SetActive(false);
    }
}

void MainButton::ShowRateUs(bool shouldShow) { ToggleButton(rateUs.Get(), shouldShow); }

void MainButton::HideAllButtons() { ToggleButton(backButton.Get(), false); }

void MainButton::ChangeScene(const std::string& sceneName) {
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->ChangeScene(sceneName, false);
}

void MainButton::OnBackButtonClick() {
    if (OtherAudioSources* pool = OtherAudioSources::Instance()) pool->PlayButtonClick();
    if (MenuSeams::OnEscapePress) MenuSeams::OnEscapePress();
    else engine::Trace::Error("back button: the scene has no input handler");
}
