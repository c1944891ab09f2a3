#pragma once
// Moves the demonstration hand along the stroke that is due, start to end, over and over while the hand is
// shown, with its fingertip on the track, and marks that stroke's animator bool (title + number) as being shown.
// In left-handed mode (MyUserSettings::IsLeftHanded, read every frame) the hand is a mirrored picture, a left
// hand, whose mirrored fingertip still sits on the track.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace ABC::Tracing {

class TracingHandGuide : public engine::Component {
public:
    static constexpr float DEMO_SECONDS = 1.5f;
    static constexpr float PAUSE_SECONDS = 0.3f;

    // Where the fingertip sits relative to the hand's object, in the hand's own units.
    engine::Vector2 fingertip{};

protected:
    void OnEnable() override;
    void OnFrame(float dt) override;

private:
    void Follow();

    float time_ = 0;
    int shownIndex_ = -1;
};

}  // namespace ABC::Tracing
