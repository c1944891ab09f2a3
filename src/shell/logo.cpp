/*
 * Both components leave their screen from OnStart through the engine's scene manager, one by a
 * scheduled call, the other directly.
 */
#include "shell/logo.h"

#include "platform/engine/engine.h"
#include "shell/app_constants.h"

void Logo::OnStart() {
    Schedule("LoadScene", sleepTime, [this] { LoadScene(); });
}

void Logo::LoadScene() {
    if (nextSceneName.empty()) return;
    engine::Engine::Current().Scenes().LoadScene(nextSceneName);
}

void MediaPlayerIntro::OnStart() { engine::Engine::Current().Scenes().LoadScene(SceneNames::MAIN_SCENE); }
