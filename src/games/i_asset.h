#pragma once
// A game's assets as the game sees them: `loaded` fires once they are ready to deal a round.
#include "platform/engine/event.h"

class IAsset {
public:
    virtual ~IAsset() = default;
    virtual void AddLoaded(const engine::Delegate<>& callback) = 0;
    // Takes out the last matching entry.
    virtual void RemoveLoaded(const engine::Delegate<>& callback) = 0;
};
