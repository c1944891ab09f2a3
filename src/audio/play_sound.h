#pragma once
// Sound calls for buttons and animations set up in the scenes; each forwards to the effect pool (none: silent).
#include "platform/engine/component.h"

class PlaySound final : public engine::Component {
public:
    void PlayClickSound();
    void PlaySwooshSound();
    void PlaySwoosh2Sound();
};
