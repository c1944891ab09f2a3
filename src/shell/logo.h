#pragma once
// Start screens that lead to the main scene.
//   Logo               shows its screen for sleepTime seconds, then loads nextSceneName (an empty name: it stays).
//   MediaPlayerIntro   loads "MainScene" as soon as it starts.
#include <string>

#include "platform/engine/component.h"

class Logo final : public engine::Component {
public:
    float sleepTime = 5.0f;
    std::string nextSceneName;

    void LoadScene();

protected:
    void OnStart() override;
};

class MediaPlayerIntro final : public engine::Component {
protected:
    void OnStart() override;
};
