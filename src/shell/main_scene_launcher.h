#pragma once
// The launcher: when it starts it puts Init on the scene hooks' MainScene list, writes the version marker
// ("GameVersion" = 241) and loads "MainScene" in the background. Init runs when the main scene has loaded, takes
// itself off the list and plays the main scene's welcome, so the welcome plays once per process however often
// the main menu loads. Init is a plain function: the launcher's own scene is gone by the time it runs.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/scene_manager.h"

class MainSceneLauncher final : public engine::Component {
public:
    // The background load (kept, not read).
    std::shared_ptr<engine::AsyncOperation> async;

    static void Init();

protected:
    void OnStart() override;
};
