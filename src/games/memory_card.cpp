/*
 * Turns a card in two halves, swapping back and face while its width is zero so that the change is
 * not seen. The side asked for is stored at once, so IsFaceShown runs ahead of the picture.
 */
#include "games/memory_card.h"

#include "games/block.h"
#include "games/memory_game.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tweens.h"

void MemoryCard::OnInteract() {
    if (MemoryGame* owner = game.Get()) owner->CardTapped(index);
}

void MemoryCard::SetBackface(std::shared_ptr<const engine::Sprite> sprite) {
    // Leaves before the tint is changed, so a plain back keeps its colour.
    if (!back || !sprite) return;
    Block* block = back->GetComponent<Block>();
    if (!block) return;
    // A tile picture shows in its own colours, not the plain back's.
    if (engine::Image* image = block->blocker_BG.Get()) image->color = engine::Color::White();
    block->SetBackface(std::move(sprite));
}

void MemoryCard::Swap(bool up) {
    if (back) back->SetActive(!up);
    if (face) face->SetActive(up);
}

void MemoryCard::ShowFace(bool up, bool animate) {
    engine::GameObject* card = gameObject();
    // An older turn must end here, or its completion could later swap to the wrong side.
    tween::KillTarget(card, false);
    faceShown_ = up;
    if (!animate) {
        Swap(up);
        // A stopped turn may have left the card squeezed.
        card->transform().SetLocalScale({1, 1, 1});
        return;
    }
    engine::Ref<MemoryCard> self = this;
    tween::Scale(card, engine::Vector3{0, 1, 1}, FLIP_SECONDS / 2).OnComplete([self, up] {
        MemoryCard* live = self.Get();
        if (!live) return;
        live->Swap(up);
        tween::Scale(live->gameObject(), engine::Vector3{1, 1, 1}, FLIP_SECONDS / 2);
    });
}

void MemoryCard::ShowMatched() {
    if (matched) matched->SetActive(true);
}
