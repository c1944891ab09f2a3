#pragma once
// The app's scenes, registered in one place for main().
#include <string>

#include "platform/engine/scene_manager.h"

namespace scenes {

// Registers every scene of the app; returns the start-up scene's name.
std::string RegisterAppScenes(engine::SceneManager& scenes);

// As RegisterAppScenes for a run that opens `sceneAsked` (the runner's --scene; empty: the start-up scene).
// Any other scene than the start-up one gets the start-up sequence's work first (first-run flag, settings, advert
// services, start count), so it behaves as one reached through the menus.
std::string RegisterAppScenesFor(engine::SceneManager& scenes, const std::string& sceneAsked);

}  // namespace scenes
