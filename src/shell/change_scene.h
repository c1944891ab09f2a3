#pragma once
// A scene control's way to the scene changer: bind a button's click to LoadScene().
#include <string>

#include "platform/engine/component.h"

class ChangeScene final : public engine::Component {
public:
    std::string sceneName;
    bool autoFadeOut = true;

    // A faded change to sceneName (GameSceneChanger::ChangeScene); reported when there is no scene changer.
    void LoadScene();
};
