/*
 * Assembles the letter-blocks game: a stage with a board, a drag layer and a next button, and a
 * controller object carrying the asset loader and the game. Targets and blocks are not made here;
 * the game receives callbacks that create them, pick the letter and picture pairs, dress both
 * sides and find the sound. The callbacks share references to the board, the drag layer and the
 * loader, and StartGame takes over once all are set.
 */
#include "scenes/blocks_game_scene.h"

#include <memory>
#include <optional>
#include <string>

#include "games/blocks_assets.h"
#include "games/blocks_game.h"
#include "platform/engine/canvas.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite.h"
#include "scenes/memory_game_scene.h"
#include "scenes/ui_kit.h"
#include "tracing/win.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using S = BlocksGameScene;

// Picture and slot share one card: measured from its middle, the picture spans 12 to 148 and the
// slot -147 to 3, which leaves 9 units between them. Changing one size or offset means checking
// the other.
constexpr Vector2 TARGET_SIZE{230, 320};
constexpr Vector2 PICTURE_SIZE{136, 136};
constexpr float PICTURE_Y = 80;
constexpr Vector2 SLOT_SIZE{150, 150};
constexpr float SLOT_Y = -72;
constexpr Vector2 BLOCK_SIZE{140, 140};
constexpr float LETTER_SHARE = 0.74f;
const Color SLOT_COLOUR = Color::FromBytes(126, 87, 194);

engine::Image* Picture(GameObject* o, std::shared_ptr<const engine::Sprite> sprite, bool catches) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    image->raycastTarget = catches;
    return image;
}

// The object stays inactive until picture and slot are assigned, so the target never becomes
// active half wired. Names count from 1: index 0 gets the suffix "1".
BlockTarget* MakeTarget(GameObject* board, int index) {
    GameObject* o = kit::Box(S::TARGET_PREFIX + std::to_string(index + 1), board, {0, 0}, TARGET_SIZE);
    o->SetActive(false);
    kit::Rounded(kit::Box("Frame", o, {0, 0}, TARGET_SIZE), TARGET_SIZE, 30, kit::FRAME, false, "block target frame");
    // Twice the frame width comes off each side, so the card leaves an even border of frame around
    // it.
    const Vector2 inner{TARGET_SIZE.x - 2 * kit::FRAME_WIDTH, TARGET_SIZE.y - 2 * kit::FRAME_WIDTH};
    kit::Rounded(kit::Box("Card", o, {0, 0}, inner), inner, 22, kit::CARD, false, "block target card");
    auto* target = o->AddComponent<BlockTarget>();
    target->picture = Picture(kit::Box("Picture", o, {0, PICTURE_Y}, PICTURE_SIZE), nullptr, false);
    GameObject* slot = kit::Box(S::SLOT_PREFIX + std::to_string(index + 1), o, {0, SLOT_Y}, SLOT_SIZE);
    engine::Image* frame = Picture(slot, MinigameParts::Picture(MinigameParts::TARGET), false);
    frame->color = SLOT_COLOUR;
    target->slot = slot;
    o->SetActive(true);
    return target;
}

LetterBlock* MakeBlock(GameObject* board, GameObject* dragLayer, int index) {
    GameObject* o = kit::Box(S::BLOCK_PREFIX + std::to_string(index + 1), board, {0, 0}, BLOCK_SIZE);
    o->SetActive(false);
    // The block's own image catches the pointer while the letter on it does not, so a press on the
    // letter still reaches the block. Its picture may stretch to fill the square.
    Picture(o, MinigameParts::Picture(MinigameParts::BLOCK), true)->preserveAspect = false;
    auto* block = o->AddComponent<LetterBlock>();
    block->isScreenSpaceOverlay = true;  // a UI object: its world is the screen's pixels
    block->dragParent = dragLayer;
    // The letter's box is 140 * 0.74 = 103.6 units a side; its sprite stays null until dressBlock
    // sets it.
    block->letter = Picture(kit::Box("Letter", o, {0, 4}, BLOCK_SIZE * LETTER_SHARE), nullptr, false);
    o->SetActive(true);
    return block;
}

}  // namespace

void BuildBlocksGameScene() {
    const MinigameParts::Stage stage = MinigameParts::OpenStage();
    GameObject* canvas = stage.canvas;
    GameObject* board = GameObject::Create(S::BOARD, canvas);
    board->AddRect().Stretch(0, S::BOTTOM_INSET, 0, 0);
    // Above the board, so a block in the hand passes over every picture.
    GameObject* dragLayer = GameObject::Create(S::DRAG_LAYER, canvas);
    dragLayer->AddRect().Stretch();
    engine::Button* next = MinigameParts::NextButton(canvas, S::NEXT_BUTTON);

    GameObject* controller = GameObject::Create(S::GAME);
    // Kept inactive while the loader, the game and its callbacks are put together, and still so
    // when passed to StartGame.
    controller->SetActive(false);
    auto* loader = controller->AddComponent<BlocksAssets>();
    MinigameParts::SetUpLoader(*loader, S::CONTENT_LIST);
    controller->AddComponent<ABC::Tracing::Win>();
    auto* game = controller->AddComponent<BlocksGame>();
    game->board = board;
    game->next = next->gameObject();
    // The callbacks outlive this function, so they hold references instead of raw pointers: once
    // an object is gone, Get() gives null and the callback returns nothing.
    engine::Ref<GameObject> boardRef = board, layerRef = dragLayer;
    engine::Ref<BlocksAssets> loaderRef = loader;
    game->makeTarget = [boardRef](int index) -> BlockTarget* {
        GameObject* parent = boardRef.Get();
        return parent ? MakeTarget(parent, index) : nullptr;
    };
    game->makeBlock = [boardRef, layerRef](int index) -> LetterBlock* {
        GameObject* parent = boardRef.Get();
        return parent ? MakeBlock(parent, layerRef.Get(), index) : nullptr;
    };
    game->pickPairs = [loaderRef](int count) {
        return MinigameParts::PickPairs(
            [loaderRef]() -> std::optional<DataProperty> {
                BlocksAssets* live = loaderRef.Get();
                return live ? live->GetRandomcSprite() : std::nullopt;
            },
            count);
    };
    game->dressBlock = [](LetterBlock& block, const BlockPair& pair) {
        if (auto* image = block.gameObject()->GetComponent<engine::Image>())
            image->color = MinigameParts::LetterColour(pair.letter);
        if (engine::Image* letter = block.letter.Get()) {
            letter->sprite = MinigameParts::LetterSprite(pair);
            // The letter's object takes the pair's letter as its name, replacing "Letter", so a
            // lookup by the old name fails after dressing.
            letter->gameObject()->name = pair.letter;
        }
    };
    game->dressTarget = [loaderRef](BlockTarget& target, const BlockPair& pair) {
        engine::Image* picture = target.picture.Get();
        BlocksAssets* live = loaderRef.Get();
        if (!picture || !live) return;
        picture->sprite = live->GetAsset<engine::Sprite>(pair.picture);
        // A picture that cannot be loaded switches the image off, and a later dressing with a
        // valid one switches it on again.
        picture->SetEnabled(picture->sprite != nullptr);
    };
    game->clipOf = [loaderRef](const BlockPair& pair) -> std::shared_ptr<const engine::AudioClip> {
        BlocksAssets* live = loaderRef.Get();
        // A pair without a sound name gives a null clip and the loader is not asked.
        return live && !pair.audio.empty() ? live->GetAsset<engine::AudioClip>(pair.audio) : nullptr;
    };
    MinigameParts::StartGame(stage, controller, game, next);
}

}  // namespace scenes
