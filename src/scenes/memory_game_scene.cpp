/*
 * Assembles the memory game's scene and holds the parts the mini-games share. OpenStage makes the
 * surroundings, the builder adds the board, the next-round button and an inactive controller, and
 * StartGame wires these together and wakes the controller. The game gets its cards, pairs, backs
 * and clips through hooks set on it here. The hooks outlive the builder, so they hold Ref handles
 * and give nothing once the board or the loader is gone.
 */
#include "scenes/memory_game_scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "effects/confetti_particle_controller.h"
#include "effects/effect_templates.h"
#include "effects/sparkle_effect.h"
#include "games/asset_manager.h"
#include "games/block.h"
#include "games/memory_game.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "scenes/persistent_objects.h"
#include "scenes/tracing_scene_parts.h"
#include "scenes/ui_kit.h"
#include "scenes/win_popup_template.h"
#include "shell/game_input.h"
#include "tracing/win.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using S = MemoryGameScene;

constexpr float CONTENT_SHARE = 0.8f;  // of the card's width, for its letter or picture
const Color PLAIN_BACK = Color::FromBytes(66, 165, 245);

engine::Image* Stretched(GameObject* parent, const std::string& name, std::shared_ptr<const engine::Sprite> sprite) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddRect().Stretch();
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    return image;
}

// Builds one card under the board, inactive until its parts and click are wired. The layers are
// siblings drawn in creation order: the face, the back over it, then the matched overlay, so
// another order changes what covers what. Names count from 1: index 0 makes "Card1".
MemoryCard* MakeCard(GameObject* board, int index) {
    GameObject* o = GameObject::Create(S::CARD_PREFIX + std::to_string(index + 1), board);
    o->SetActive(false);
    o->AddRect().sizeDelta = MemoryGame::CARD_SIZE;
    // The card itself only catches the tap; its face and back are what shows.
    o->AddComponent<engine::Image>()->color = Color::Clear();
    auto* button = o->AddComponent<engine::Button>();
    auto* card = o->AddComponent<MemoryCard>();

    engine::Image* frame = Stretched(o, S::FACE, MinigameParts::Picture(MinigameParts::CARD_FACE));
    // A card whose face picture failed to load still gets a plain face in the kit's card colour.
    if (!frame->sprite) frame->color = kit::CARD;
    GameObject* face = frame->gameObject();
    GameObject* content = GameObject::Create("Content", face);
    engine::UiRect& box = content->AddRect();
    box.anchorMin = {0, 0};
    box.anchorMax = {1, 1};
    // With the anchors at the parent's corners, sizeDelta is added to the parent's size, so a
    // negative value shrinks the box. A card 200 wide would get -40 here, which leaves 160, the
    // 0.8 share.
    box.sizeDelta = {-MemoryGame::CARD_SIZE.x * (1 - CONTENT_SHARE), -MemoryGame::CARD_SIZE.y * (1 - CONTENT_SHARE)};
    auto* image = content->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    card->content = image;
    card->face = face;

    engine::Image* back =
        Stretched(o, S::BACK, engine::Sprite::RoundedRect("memory plain back", MemoryGame::CARD_SIZE.x,
                                                          MemoryGame::CARD_SIZE.y, 24));
    back->color = PLAIN_BACK;
    back->gameObject()->AddComponent<Block>()->blocker_BG = back;
    card->back = back->gameObject();
    engine::Image* matched = Stretched(o, S::MATCHED, MinigameParts::Picture(MinigameParts::CARD_MATCHED));
    matched->gameObject()->SetActive(false);
    card->matched = matched->gameObject();
    button->onClick.Add<&MemoryCard::OnInteract>(card);
    o->SetActive(true);
    return card;
}

// Puts one half of a pair on a card. Both cards carry the same pair, so only `kind` decides
// between the tinted letter and the word picture. Without a loader letter cards still work and
// picture cards stay empty.
void DressCard(MemoryPairAssets* loader, MemoryCard& card, const MemoryPair& pair, MemoryCardKind kind) {
    engine::Image* image = card.content.Get();
    if (!image) return;
    // Named after the letter on both cards of a pair, for whoever reads the tree.
    image->gameObject()->name = pair.letter;
    if (kind == MemoryCardKind::Letter) {
        image->sprite = MinigameParts::LetterSprite(pair);
        image->color = MinigameParts::LetterColour(pair.letter);
    } else {
        image->sprite = loader ? loader->GetAsset<engine::Sprite>(pair.picture) : nullptr;
        image->color = Color::White();
    }
    // With no sprite the image is switched off rather than left as a bare coloured box; a later
    // dressing that has a sprite turns it on again.
    image->SetEnabled(image->sprite != nullptr);
}

}  // namespace

std::shared_ptr<const engine::Sprite> MinigameParts::Picture(const std::string& path) {
    auto picture = engine::Resources::LoadPicture(path);
    return picture ? engine::Sprite::FromPicture(picture) : nullptr;
}

std::shared_ptr<const engine::Sprite> MinigameParts::RandomCardBack() {
    AssetManager* manager = AssetManager::Instance();
    return manager ? manager->GetRandomMemoryTile() : nullptr;
}

std::shared_ptr<const engine::Sprite> MinigameParts::LetterSprite(const MemoryPair& pair) {
    // A letter's file name is the letter itself; anything else has no picture.
    if (pair.letter.size() != 1 || pair.letter[0] < 'A' || pair.letter[0] > 'Z') return nullptr;
    return Picture(LETTERS + pair.letter);
}

engine::Color MinigameParts::LetterColour(const std::string& letter) {
    static constexpr std::array<Color, 6> COLOURS = {
        Color::FromBytes(229, 57, 53),  Color::FromBytes(30, 136, 229), Color::FromBytes(67, 160, 71),
        Color::FromBytes(251, 140, 0),  Color::FromBytes(142, 36, 170), Color::FromBytes(0, 137, 123)};
    // The character code picks the colour: 'A' is 65, and 65 % 6 = 5 gives the last entry. Letters
    // six apart, such as A and G, share a colour. An empty name counts as 0 and takes the first.
    // The cast keeps bytes above 127 from becoming negative codes.
    const int code = letter.empty() ? 0 : static_cast<unsigned char>(letter[0]);
    return COLOURS[code % COLOURS.size()];
}

engine::Button* MinigameParts::NextButton(GameObject* canvas, const std::string& name) {
    GameObject* o = GameObject::Create(name, canvas);
    engine::UiRect& rect = o->AddRect();
    rect.anchorMin = rect.anchorMax = {1, 1};
    // The position is the button's centre: 24 + 56 = 80 in from the right and the top, which
    // leaves MARGIN free beside the 112 wide disc.
    rect.anchoredPosition = {-MARGIN - BUTTON_SIZE / 2, -MARGIN - BUTTON_SIZE / 2};
    rect.sizeDelta = {BUTTON_SIZE, BUTTON_SIZE};
    auto* disc = o->AddComponent<engine::Image>();
    disc->sprite = engine::Sprite::Circle(name + " disc", BUTTON_SIZE / 2);
    disc->color = kit::GREEN;
    GameObject* arrow = kit::Box("Arrow", o, {0, 0}, {76, 76});
    auto* image = arrow->AddComponent<engine::Image>();
    image->sprite = Picture(PersistentObjects::NAV_BACK_PICTURE);
    image->preserveAspect = true;
    image->raycastTarget = false;
    arrow->transform().SetLocalScale({-1, 1, 1});  // the back arrow, turned to point onwards
    return o->AddComponent<engine::Button>();
}

std::vector<MemoryPair> MinigameParts::PickPairs(const std::function<std::optional<DataProperty>()>& pick,
                                                 int count) {
    // The budget of tries grows with the count, so 6 pairs allow 48 draws, which leaves room for
    // repeated letters.
    constexpr int TRIES_PER_PAIR = 8;
    return PickDistinctPairs(
        count,
        [&pick]() -> MemoryPair {
            const std::optional<DataProperty> entry = pick ? pick() : std::nullopt;
            if (!entry) return {};
            return {entry->objectName, entry->spriteName, entry->audioName};
        },
        count * TRIES_PER_PAIR);
}

// One loader serves both kinds of asset: the hooks ask it for sprites by a pair's picture name and
// for clips by its audio name, so both folders have to be listed.
void MinigameParts::SetUpLoader(WindowedAssets& loader, const std::string& contentList) {
    loader.contentList = contentList;
    loader.assetBundleNames = {WORD_PICTURES, LETTER_CLIPS};
}

// The celebration and the sparkle get no parent, so they are objects of their own outside the
// canvas. The tap layer goes on the canvas ahead of the board and buttons a scene adds afterwards.
MinigameParts::Stage MinigameParts::OpenStage() {
    BuildPersistentObjects();
    TracingSceneParts::MakeCamera();
    TracingSceneParts::MakeBackdrop();
    Stage stage;
    stage.celebration = EffectTemplates::CreateCelebration(nullptr);
    stage.sparkle = EffectTemplates::CreateSparkle(nullptr);
    stage.canvas = GameObject::Create("Canvas");
    stage.canvas->AddComponent<engine::Canvas>();
    EffectTemplates::CreateTapLayer(stage.canvas);
    return stage;
}

// Expects a stage from OpenStage and a controller that is still inactive, with the game's hooks
// already set. The win popup is built only for a controller that carries a Win, and is handed the
// stage's confetti controller.
void MinigameParts::StartGame(const Stage& stage, GameObject* controller, Game* game, engine::Button* next) {
    next->onClick.Add<&Game::Next>(game);
    if (auto* win = controller->GetComponent<ABC::Tracing::Win>())
        BuildWinPopup(stage.canvas, *win, stage.celebration->GetComponent<ConfettiParticleController>());
    controller->AddComponent<GameInput>();
    controller->SetActive(true);
    // The sparkle is a scene-wide effect on its own object; the game reaches it as its ISparkle.
    game->sparkle = stage.sparkle->GetComponent<SparkleEffect>();
}

void BuildMemoryGameScene() {
    const MinigameParts::Stage stage = MinigameParts::OpenStage();
    GameObject* canvas = stage.canvas;
    GameObject* board = GameObject::Create(S::BOARD, canvas);
    // On a 1280 by 800 canvas this leaves a board 1200 wide and 540 high: 40 off each side, 110
    // below and 150 above.
    board->AddRect().Stretch(S::SIDE_INSET, S::BOTTOM_INSET, S::SIDE_INSET, S::TOP_INSET);
    engine::Button* next = MinigameParts::NextButton(canvas, S::NEXT_BUTTON);

    GameObject* controller = GameObject::Create(S::GAME);
    // Held back until StartGame, so the game does not wake with its board or hooks unset.
    controller->SetActive(false);
    auto* loader = controller->AddComponent<MemoryPairAssets>();
    MinigameParts::SetUpLoader(*loader, S::CONTENT_LIST);
    controller->AddComponent<ABC::Tracing::Win>();
    auto* game = controller->AddComponent<MemoryGame>();
    game->board = board;
    game->next = next->gameObject();
    engine::Ref<GameObject> boardRef = board;
    engine::Ref<MemoryPairAssets> loaderRef = loader;
    game->makeCard = [boardRef](int index) -> MemoryCard* {
        GameObject* parent = boardRef.Get();
        return parent ? MakeCard(parent, index) : nullptr;
    };
    game->pickPairs = [loaderRef](int count) {
        return MinigameParts::PickPairs(
            [loaderRef]() -> std::optional<DataProperty> {
                MemoryPairAssets* live = loaderRef.Get();
                return live ? live->GetRandomcPair() : std::nullopt;
            },
            count);
    };
    game->pickBack = [] { return MinigameParts::RandomCardBack(); };
    game->dressCard = [loaderRef](MemoryCard& card, const MemoryPair& pair, MemoryCardKind kind) {
        DressCard(loaderRef.Get(), card, pair, kind);
    };
    game->clipOf = [loaderRef](const MemoryPair& pair) -> std::shared_ptr<const engine::AudioClip> {
        MemoryPairAssets* live = loaderRef.Get();
        // A pair without a clip name gives null at once, with no lookup in the loader.
        return live && !pair.audio.empty() ? live->GetAsset<engine::AudioClip>(pair.audio) : nullptr;
    };
    MinigameParts::StartGame(stage, controller, game, next);
}

}  // namespace scenes
