#pragma once
// Small stand-ins, under the app's scene names, for the scenes later work builds. Each one builds the persistent
// objects when they are missing (so any of them can be the first scene), sets the navigation button as the real
// scene will ("Categories" main-back, "TracingMain" back and "Worksheets" alpha-back when created, "Game" back
// and the mini-game home when they start, "MainScene" nothing: the scene changer hides it), offers one button
// per way forward, named "To<Scene>", each a ChangeScene control, and passes the back key to the navigation
// button's action, as the escape listener does. Each has a pale backdrop colour of its own.
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/scene_manager.h"
#include "scenes/persistent_objects.h"
#include "shell/change_scene.h"
#include "shell/game_scene_changer.h"

namespace shelltest {

enum class Nav { Hidden, BackOnCreate, BackOnStart, AlphaBackOnCreate, MainBackOnCreate, HomeOnStart };

class SceneNavigation final : public engine::Component {
public:
    Nav nav = Nav::Hidden;

protected:
    void OnCreate() override {
        GameSceneChanger* changer = GameSceneChanger::Instance();
        if (nav == Nav::BackOnCreate) changer->SetBack();
        if (nav == Nav::AlphaBackOnCreate) changer->SetAlphaBack();
        if (nav == Nav::MainBackOnCreate) changer->SetMainBack();
    }
    void OnStart() override {
        GameSceneChanger* changer = GameSceneChanger::Instance();
        if (nav == Nav::BackOnStart) changer->SetBack();
        if (nav == Nav::HomeOnStart) changer->SetHome();
    }
    void OnFrame(float) override {
        if (engine::Engine::Current().input().GetBackKeyDown()) GameSceneChanger::Instance()->Navigate();
    }
};

struct TestScene {
    const char* name;
    Nav nav;
    std::vector<const char*> exits;
    engine::Color backdrop;
};

inline const std::vector<TestScene>& TestScenes() {
    static const std::vector<TestScene> scenes = {
        {"MainScene", Nav::Hidden, {"Categories", "GameMemory"}, engine::Color::FromBytes(255, 236, 179)},
        {"Categories", Nav::MainBackOnCreate, {"TracingMain", "Game", "Worksheets"}, engine::Color::FromBytes(200, 230, 201)},
        {"TracingMain", Nav::BackOnCreate, {"Game"}, engine::Color::FromBytes(179, 229, 252)},
        {"Game", Nav::BackOnStart, {}, engine::Color::FromBytes(225, 190, 231)},
        {"Worksheets", Nav::AlphaBackOnCreate, {}, engine::Color::FromBytes(255, 204, 188)},
        {"GameMemory", Nav::HomeOnStart, {}, engine::Color::FromBytes(178, 223, 219)},
    };
    return scenes;
}

// Where the "To<Scene>" buttons sit: a column down the middle, 120 reference pixels apart.
inline engine::Vector2 ExitButtonCentre(int index) { return {640, 600.0f - 120.0f * static_cast<float>(index)}; }

inline void BuildTestScene(const TestScene& scene, const std::vector<std::string>& loadingPictures) {
    scenes::BuildPersistentObjects(loadingPictures);
    engine::GameObject* root = engine::GameObject::Create(std::string(scene.name) + " root");
    root->SetActive(false);
    root->AddComponent<SceneNavigation>()->nav = scene.nav;
    root->SetActive(true);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", canvas);
    backdrop->AddRect().Stretch();
    auto* colour = backdrop->AddComponent<engine::Image>();
    colour->color = scene.backdrop;
    colour->raycastTarget = false;
    for (size_t i = 0; i < scene.exits.size(); ++i) {
        engine::GameObject* exit = engine::GameObject::Create(std::string("To") + scene.exits[i], canvas);
        engine::UiRect& rect = exit->AddRect();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.sizeDelta = {300, 90};
        rect.anchoredPosition = ExitButtonCentre(static_cast<int>(i));
        exit->AddComponent<engine::Image>();
        auto* control = exit->AddComponent<ChangeScene>();
        control->sceneName = scene.exits[i];
        control->autoFadeOut = false;
        exit->AddComponent<engine::Button>()->onClick.Add<&ChangeScene::LoadScene>(control);
    }
}

inline void RegisterTestScenes(engine::SceneManager& manager, const std::vector<std::string>& loadingPictures) {
    for (const TestScene& scene : TestScenes())
        manager.RegisterScene(scene.name, [scene, loadingPictures] { BuildTestScene(scene, loadingPictures); });
}

}  // namespace shelltest
