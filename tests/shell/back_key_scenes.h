/*
 * Builds small scenes from one table, so that back-press scripts can run against the input
 * handlers without the full screens. RegisterBackKeyScenes gives the manager one builder per row.
 * When a scene loads, its builder makes the persistent objects, then the row's handler, the exit
 * buttons and last the gate. An exit string is both part of a button's name and the scene that
 * button asks for, so it has to match the name of another row.
 */
#pragma once
// Stand-ins under the app's scene names for the back-key scenarios: each builds the persistent objects, one
// input handler of the family (or an escape listener), the hold-to-confirm gate and a "To<Scene>" button per
// way forward. "MainScene" has MainAppInput and the quit button "BackButton"; "Categories", "TracingMain" and
// "Game" the tracing handler; "GameMemory" the mini-game handler; "GameBlocks" only an escape listener with
// the navigation button set home.
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/image.h"
#include "platform/engine/scene_manager.h"
#include "scenes/hold_gate_template.h"
#include "scenes/persistent_objects.h"
#include "shell/change_scene.h"
#include "shell/escape_listener.h"
#include "shell/game_input.h"
#include "shell/game_scene_changer.h"
#include "shell/main_app_input.h"
#include "shell/tracing_game_input.h"
#include "ui/quit_animator_button.h"

namespace backkeytest {

enum class Handler { Main, Tracing, MiniGame, Listener };

struct BackKeyScene {
    const char* name;
    Handler handler;
    std::vector<const char*> exits;
};

inline const std::vector<BackKeyScene>& BackKeyScenes() {
    static const std::vector<BackKeyScene> scenes = {
        {"MainScene", Handler::Main, {"Categories", "GameMemory", "GameBlocks"}},
        {"Categories", Handler::Tracing, {"TracingMain"}},
        {"TracingMain", Handler::Tracing, {"Game"}},
        {"Game", Handler::Tracing, {}},
        {"GameMemory", Handler::MiniGame, {}},
        {"GameBlocks", Handler::Listener, {}},
    };
    return scenes;
}

class SetHomeOnStart final : public engine::Component {
protected:
    // Left to the start step, by which time BuildBackKeyScene has finished and the scene changer's
    // persistent object is there.
    void OnStart() override { GameSceneChanger::Instance()->SetHome(); }
};

inline engine::GameObject* SceneButton(engine::GameObject* canvas, const std::string& name, engine::Vector2 centre) {
    engine::GameObject* o = engine::GameObject::Create(name, canvas);
    engine::UiRect& rect = o->AddRect();
    // With both anchors in the canvas's bottom-left corner, `centre` is measured from that corner
    // and sizeDelta is the whole size. So {120, 700} is the very spot a script hits with "down 120
    // 700".
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.sizeDelta = {300, 90};
    rect.anchoredPosition = centre;
    o->AddComponent<engine::Image>();
    return o;
}

inline void BuildBackKeyScene(const BackKeyScene& scene) {
    scenes::BuildPersistentObjects();
    engine::GameObject* root = engine::GameObject::Create(std::string(scene.name) + " input");
    switch (scene.handler) {
        case Handler::Main: root->AddComponent<MainAppInput>(); break;
        case Handler::Tracing: root->AddComponent<ABC::Tracing::GameInput>(); break;
        case Handler::MiniGame: root->AddComponent<GameInput>(); break;
        case Handler::Listener:
            root->AddComponent<EscapeListener>();
            root->AddComponent<SetHomeOnStart>();
            break;
    }
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (size_t i = 0; i < scene.exits.size(); ++i) {
        // Exits stack downwards from y = 600 in steps of 120. The main scene's three stand at 600,
        // 480 and 360, and at 90 high they keep 30 between them.
        engine::GameObject* exit =
            SceneButton(canvas, std::string("To") + scene.exits[i], {640, 600.0f - 120.0f * static_cast<float>(i)});
        auto* control = exit->AddComponent<ChangeScene>();
        control->sceneName = scene.exits[i];
        control->autoFadeOut = false;
        exit->AddComponent<engine::Button>()->onClick.Add<&ChangeScene::LoadScene>(control);
    }
    if (scene.handler == Handler::Main) {
        engine::GameObject* back = SceneButton(canvas, "BackButton", {120, 700});
        // Inactive while its components go on, so the button and its quit behaviour become active
        // together on a finished object.
        back->SetActive(false);
        back->AddComponent<engine::Button>();
        back->AddComponent<QuitAnimatorButton>();
        back->SetActive(true);
    }
    // Built last on the same canvas, so that the open gate's backdrop lies over the buttons and
    // takes the taps meant for them.
    scenes::BuildHoldGate(canvas);
}

inline void RegisterBackKeyScenes(engine::SceneManager& manager) {
    // The builder holds its own copy of the row, because it runs at later loads, long after this
    // loop.
    for (const BackKeyScene& scene : BackKeyScenes())
        manager.RegisterScene(scene.name, [scene] { BuildBackKeyScene(scene); });
}

}  // namespace backkeytest
