#include "scenes/app_scenes.h"

namespace scenes {

std::string RegisterAppScenes(engine::SceneManager&) { return std::string(); }

}  // namespace scenes
