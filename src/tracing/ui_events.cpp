/*
 * Turns button presses into calls on the live tracing controller or into scene changes. Shape
 * operations go through the controller reference taken at creation, while the pencil choice reads
 * the controller's own static instance. The ways to the album scene first set the catalogue in
 * ShapesManager and then share ChangeScene, which falls back to a direct load.
 */
#include "tracing/ui_events.h"

#include "audio/other_audio_sources.h"
#include "audio/talker.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "shell/app_constants.h"
#include "shell/game_scene_changer.h"
#include "tracing/data_manager.h"
#include "tracing/shapes_manager.h"

namespace ABC::Tracing {
namespace {

constexpr const char* ALBUM_SCENE = "Album";
constexpr const char* MAIN_SCENE_SHORT = "Main";

void ClickSound() {
    if (OtherAudioSources* effects = OtherAudioSources::Instance()) effects->PlayButtonClick();
}

}  // namespace

void UIEvents::OnCreate() {
    // The newest handler takes over both the registration and the pencil callback.
    instance = this;
    gameManager = GameManager::instance;
    Pencil::onPencilDown = &UIEvents::PencilClickEvent;
}

void UIEvents::OnDestroy() {
    // An older handler destroyed after a newer one was created must leave the newer one's
    // registration and callback in place.
    if (instance.Get() != this) return;
    instance = nullptr;
    Pencil::onPencilDown = nullptr;
}

void UIEvents::ChangeScene(const std::string& sceneName) {
    if (GameSceneChanger* changer = GameSceneChanger::Instance())
        changer->ChangeScene(sceneName, true);
    else
        engine::Engine::Current().Scenes().LoadScene(sceneName);
}

void UIEvents::NextClickEvent() {
    // The click sounds even when there is no controller to act on.
    if (GameManager* gm = gameManager.Get()) gm->NextShape();
    ClickSound();
}

void UIEvents::PreviousClickEvent() {
    if (GameManager* gm = gameManager.Get()) gm->PreviousShape();
    ClickSound();
}

void UIEvents::SpeechClickEvent() {
    // The shape is looked up at each press, because next and previous change which one is shown.
    const Shape* s = engine::Engine::Current().FindObjectOfType<Shape>();
    if (!s || !s->clip) return;
    if (Talker* voice = Talker::Instance()) voice->PlayAudio(s->clip);
}

void UIEvents::ResetShape() {
    GameManager* gm = gameManager.Get();
    if (!gm) return;
    gm->ResetShape();
    // Input is given back only after the reset has been asked for.
    gm->EnableGameManager();
}

void UIEvents::ResetConfirmDialogEvent(const engine::GameObject* value) {
    if (!value) return;
    GameManager* gm = gameManager.Get();
    if (value->name == YES_BUTTON && gm) gm->ResetShape();
    // The reference is read again after the reset, so a controller that is gone by then is not
    // called. An answer other than yes skips the reset but still gets here.
    if ((gm = gameManager.Get())) gm->EnableGameManager();
}

void UIEvents::PencilClickEvent(Pencil* pencil, const std::string&) {
    // Taken from the static instance, since this can run before any handler exists.
    GameManager* gm = GameManager::instance.Get();
    if (!pencil || !gm) return;
    if (Pencil* old = gm->currentPencil.Get()) {
        // The old highlight goes off before the new one comes on, so pressing the pencil already
        // chosen leaves it highlighted.
        old->DisableSelection();
        gm->currentPencil = pencil;
    }
    // What is stored is the position in currentPencils, so reordering that list changes which
    // pencil a saved value means. A pencil not in the list leaves the saved value alone.
    for (size_t i = 0; i < gm->currentPencils.size(); ++i)
        if (gm->currentPencils[i].Get() == pencil)
            engine::PreferenceStore::Current().SetInt(GameManager::LAST_COLOR_CODE, static_cast<int>(i));
    // "RunScale" on and the sparkle sound.
    pencil->EnableSelection();
    gm->PaintPendingStrokes();
}

void UIEvents::AlbumShapeEvent(const TableShape* cell) {
    if (!cell) return;
    // Set before the change is asked for, so the choice is in place when the game scene loads.
    TableShape::selectedShape = *cell;
    ChangeScene(SceneNames::GAME);
}

void UIEvents::LoadGameScene() { ChangeScene(SceneNames::GAME); }

void UIEvents::LoadAlbumScene() {
    if (ShapesManager::shapeManagerReference.empty()) return;
    ChangeScene(SceneNames::TRACING_MAIN);
}

void UIEvents::LoadLowercaseAlbumScene() {
    // The catalogue must be in place before the album scene loads; LoadAlbumScene also refuses to
    // go back while none is set.
    ShapesManager::shapeManagerReference = ShapesManager::LOWERCASE_CATALOGUE;
    ChangeScene(ALBUM_SCENE);
}

void UIEvents::LoadUppercaseAlbumScene() {
    ShapesManager::shapeManagerReference = ShapesManager::UPPERCASE_CATALOGUE;
    ChangeScene(ALBUM_SCENE);
}

void UIEvents::LoadNumbersAlbumScene() {
    ShapesManager::shapeManagerReference = ShapesManager::NUMBERS_CATALOGUE;
    ChangeScene(ALBUM_SCENE);
}

void UIEvents::LoadWordsAlbumScene() {
    ShapesManager::shapeManagerReference = ShapesManager::WORDS_CATALOGUE;
    ChangeScene(ALBUM_SCENE);
}

void UIEvents::LoadMainScene() { ChangeScene(MAIN_SCENE_SHORT); }

void UIEvents::GoHome() { ChangeScene(SceneNames::MAIN_SCENE); }

void UIEvents::ResetGame() { DataManager::ResetGame(); }

}  // namespace ABC::Tracing
