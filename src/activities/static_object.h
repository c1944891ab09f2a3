#pragma once
// A thing that comes alive for a while when tapped (a shell that opens, a plant that sways): its animation
// runs for 5 s after the last tap, and its sound plays through the effect pool on every tap.
#include "activities/world_object.h"

class StaticObject : public WorldObject {
public:
    static constexpr float ANIMATION_TIME = 5;
    static constexpr const char* SWITCH_OFF_KEY = "StopAnimation";

    void OnInteract() override;

protected:
    void OnDestroy() override;
};
