#pragma once
// The tracing scene's button handler: next, previous, the spoken name again, reset (after the child's answer to
// the confirmation), the pencils, and the ways out to the tables and the menus.
//
// Process-wide `instance` (cleared when it is destroyed) and `gameManager`, the live controller taken when it is
// created. While it lives, a press on a pencil (Pencil::onPencilDown) is its pencil choice. The operations that
// need no scene of their own (the pencil choice, the scene changes) are static, so the controller can use them
// while it is being created, before the handler exists. Main thread only.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "tracing/game_manager.h"
#include "tracing/pencil.h"
#include "tracing/table_shape.h"

namespace ABC::Tracing {

class UIEvents final : public engine::Component {
public:
    static constexpr const char* YES_BUTTON = "YesButton";
    static constexpr const char* NO_BUTTON = "NoButton";

    static inline engine::Ref<UIEvents> instance;
    engine::Ref<GameManager> gameManager;

    void NextClickEvent();
    void PreviousClickEvent();
    void SpeechClickEvent();
    void ResetShape();
    // `value` is the pressed button's object: "YesButton" resets, "NoButton" does nothing; any button given
    // then gives the live controller its input back.
    void ResetConfirmDialogEvent(const engine::GameObject* value);
    // The pencil choice: the old pencil loses its highlight, `pencil` is chosen, its index stored under
    // "lastColorCode", highlighted, with the sparkle sound. `funcName` labels the caller for diagnostics only.
    static void PencilClickEvent(Pencil* pencil, const std::string& funcName);
    // The selection table's cell: an empty cell is ignored; otherwise it becomes the chosen cell and "Game" loads.
    static void AlbumShapeEvent(const TableShape* cell);
    static void LoadGameScene();
    // Nothing while no catalogue is in use; otherwise back to the table, "TracingMain".
    static void LoadAlbumScene();
    static void LoadLowercaseAlbumScene();
    static void LoadUppercaseAlbumScene();
    static void LoadNumbersAlbumScene();
    static void LoadWordsAlbumScene();
    static void LoadMainScene();
    static void GoHome();
    // Deletes every entry of the preference store.
    static void ResetGame();

    // A faded change through the scene changer (a direct load when there is none).
    static void ChangeScene(const std::string& sceneName);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace ABC::Tracing
