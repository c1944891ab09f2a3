/*
 * Reports drags to the blocks game and acts on its answers: reaching its own slot can place the
 * block during the drag, while a drop counts as a try on the nearest other slot in reach. Once
 * placed is set, the block reports nothing more.
 */
#include "games/letter_block.h"

#include <limits>

#include "games/blocks_game.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tweens.h"

// On a canvas scaled by 1.5 the reach is 70 * 1.5 = 105; without a canvas it stays 70.
float LetterBlock::WorldReach() const {
    const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    return REACH * (canvas ? canvas->ScaleFactor() : 1.0f);
}

bool LetterBlock::CanDrag() {
    const BlocksGame* owner = game.Get();
    return !placed && owner && owner->AcceptsDrags();
}

void LetterBlock::Grab() {
    Drag::Grab();
    // Taken anew at each grab, as the canvas scale may have changed since the last.
    range = WorldReach();
}

void LetterBlock::TargetReached() {
    BlocksGame* owner = game.Get();
    if (placed || !owner) return;
    const BlockDrop answer = owner->BlockReached(index, index);
    if (answer == BlockDrop::Placed || answer == BlockDrop::Completed) Place(target.Get());
}

void LetterBlock::Drop() {
    BlocksGame* owner = game.Get();
    if (!placed && owner) {
        // The nearest other slot within reach is the one it was let go over.
        int over = -1;
        float best = std::numeric_limits<float>::max();
        const engine::Vector2 at = transform().Position().xy();
        for (const auto& ref : owner->targets) {
            const BlockTarget* t = ref.Get();
            if (!t || t->index == index || !t->slot) continue;
            const float d = engine::Vector2::Distance(at, t->slot->transform().Position().xy());
            // With slots 60 and 40 away and a reach of 70, the second replaces the first; on a tie
            // the earlier one stays.
            if (d < WorldReach() && d < best) {
                best = d;
                over = t->index;
            }
        }
        if (over >= 0) owner->BlockReached(index, over);
    }
    Drag::Drop();
}

void LetterBlock::Place(engine::GameObject* slot) {
    Reset();
    placed = true;
    if (!slot) return;
    gameObject()->SetParent(slot, false);
    if (engine::UiRect* rect = gameObject()->rect()) {
        // With anchors and pivot in the middle, a zero offset centres the block in the slot.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {0, 0};
    }
    transform().SetLocalScale({1, 1, 1});
    tween::PunchScale(gameObject(), {0.15f, 0.15f, 0}, 0.4f, 6, 0.5f);
}
