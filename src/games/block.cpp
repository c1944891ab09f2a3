/*
 * Sets the back face's picture while its image still exists.
 */
#include "games/block.h"

void Block::SetBackface(std::shared_ptr<const engine::Sprite> sprite) {
    if (!sprite) return;
    if (engine::Image* face = blocker_BG.Get()) face->sprite = std::move(sprite);
}
