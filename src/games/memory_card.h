#pragma once
// One card of the memory game: a back, and a face showing a letter or a word picture. A tap (its button bound to
// OnInteract) tells the game which card it was; the game decides, and turns the card with ShowFace.
// Turning squeezes the card to nothing sideways and opens it again on the other side (FLIP_SECONDS in all).
#include <memory>

#include "activities/world_object.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"

class MemoryGame;

class MemoryCard : public WorldObject {
public:
    static constexpr float FLIP_SECONDS = 0.24f;

    int index = 0;  // the card's place in the round's deal
    engine::Ref<MemoryGame> game;
    engine::Ref<engine::GameObject> back;     // shown face down; its Block shows the back picture
    engine::Ref<engine::GameObject> face;     // shown face up
    engine::Ref<engine::Image> content;       // on the face: the letter or the picture
    engine::Ref<engine::GameObject> matched;  // the gold frame of a found pair

    void OnInteract() override;

    // The picture on the back (one of the memory tile backgrounds); none keeps the plain back.
    void SetBackface(std::shared_ptr<const engine::Sprite> sprite);
    void ShowFace(bool up, bool animate = true);
    void ShowMatched();
    bool IsFaceShown() const { return faceShown_; }

private:
    void Swap(bool up);
    bool faceShown_ = false;
};
