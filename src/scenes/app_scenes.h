#pragma once
// The app's scenes, registered in one place for main().
#include <string>

#include "platform/engine/scene_manager.h"

namespace scenes {

// Registers every scene of the app; returns the start-up scene's name (empty while there is none).
std::string RegisterAppScenes(engine::SceneManager& scenes);

}  // namespace scenes
