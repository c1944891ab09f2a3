#pragma once
// For scenes without an input handler: a back press runs the navigation button's action
// (GameSceneChanger::Navigate), when the button would take a tap.
#include "platform/engine/component.h"

class EscapeListener : public engine::Component {
public:
    static constexpr const char* OBJECT = "EscapeListener";  // the object scenes give it

protected:
    void OnFrame(float dt) override;
};
