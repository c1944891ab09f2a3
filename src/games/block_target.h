#pragma once
// A picture of the blocks game and the slot under it where its letter block belongs.
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"

class BlockTarget : public engine::Component {
public:
    int index = 0;                         // the block that belongs here
    engine::Ref<engine::Image> picture;    // the word picture
    engine::Ref<engine::GameObject> slot;  // where the block snaps; a drag's target
};
