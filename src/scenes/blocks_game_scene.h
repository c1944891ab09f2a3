#pragma once
// The blocks game's scene, "GameBlocks": three word pictures with their slots above, three letter blocks below,
// clear of the banner's strip; the home button (the persistent navigation button), a next-round button in the
// top-right corner, the sparkle, the win popup and the back key's handler. Block n ("Block<n>", from 1) belongs
// in the slot "Slot<n>" under the picture "Target<n>"; the pictures stand in a shuffled order.
namespace scenes {

struct BlocksGameScene {
    static constexpr const char* GAME = "BlocksGame";
    static constexpr const char* BOARD = "Board";
    static constexpr const char* DRAG_LAYER = "DragLayer";
    static constexpr const char* NEXT_BUTTON = "NextButton";
    static constexpr const char* BLOCK_PREFIX = "Block";
    static constexpr const char* TARGET_PREFIX = "Target";
    static constexpr const char* SLOT_PREFIX = "Slot";
    static constexpr const char* CONTENT_LIST = "game/MiniGames/blocks";
    // The board's bottom inset from the screen's edge, reference pixels: the banner's strip.
    static constexpr float BOTTOM_INSET = 100;
};

void BuildBlocksGameScene();

}  // namespace scenes
