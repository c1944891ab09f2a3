#pragma once
// A letter block of the blocks game: the child drags it (a UI object in screen pixels). Near its own picture's
// slot it is placed there at once and can no longer be moved; let go over another picture's slot the game hears
// of the wrong try, and it springs back as every dragged thing does.
#include "activities/drag.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"

class BlocksGame;

class LetterBlock : public Drag {
public:
    // How near a slot counts, in reference pixels (scaled with the canvas to the world).
    static constexpr float REACH = 70;

    int index = 0;
    engine::Ref<BlocksGame> game;
    engine::Ref<engine::Image> letter;  // the letter on the block's face
    bool placed = false;

    bool CanDrag() override;
    void Grab() override;
    void Drop() override;
    void TargetReached() override;

    // The world distance that counts as near, for the canvas the block is under.
    float WorldReach() const;
    // Puts the block into `slot` for good.
    void Place(engine::GameObject* slot);
};
