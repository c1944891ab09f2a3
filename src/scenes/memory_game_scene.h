#pragma once
// The memory game's scene, "GameMemory": the cards on a board above the banner's strip, the home button (the
// persistent navigation button), a next-round button in the top-right corner, the sparkle, the win popup and the
// back key's handler. Each card is "Card<n>" (n from 1 in deal order); its face holds the content named after
// the pair's letter ("A" on both the letter card and the apple card), so a scripted player can find pairs.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/data_property.h"
#include "games/memory_round.h"
#include "games/windowed_assets.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

class Game;

namespace scenes {

struct MemoryGameScene {
    static constexpr const char* GAME = "MemoryGame";
    static constexpr const char* BOARD = "Board";
    static constexpr const char* NEXT_BUTTON = "NextButton";
    static constexpr const char* CARD_PREFIX = "Card";
    static constexpr const char* FACE = "Face";
    static constexpr const char* BACK = "Back";
    static constexpr const char* MATCHED = "Matched";
    static constexpr const char* CONTENT_LIST = "game/MiniGames/memory";
    // The board's insets from the screen's edges, reference pixels: the banner's strip below, the corner
    // buttons above.
    static constexpr float BOTTOM_INSET = 110;
    static constexpr float TOP_INSET = 150;
    static constexpr float SIDE_INSET = 40;
};

void BuildMemoryGameScene();

// What the two mini-game scenes share: their pictures (tools/gen_minigame_pictures.py), content and buttons.
struct MinigameParts {
    static constexpr const char* CARD_FACE = "pictures/minigames/card_face";
    static constexpr const char* CARD_MATCHED = "pictures/minigames/card_matched";
    static constexpr const char* BLOCK = "pictures/minigames/block";
    static constexpr const char* TARGET = "pictures/minigames/target";
    static constexpr const char* LETTERS = "pictures/minigames/letters/";
    // The loaders' folders: the word pictures, then the letters' clips ("ay, is for apple").
    static constexpr const char* WORD_PICTURES = "pictures/words";
    static constexpr const char* LETTER_CLIPS = "audio/voice/letter_words";
    static constexpr float BUTTON_SIZE = 112;
    static constexpr float MARGIN = 24;

    // A packaged picture as a sprite; none (reported by the loader) when it cannot be read.
    static std::shared_ptr<const engine::Sprite> Picture(const std::string& path);
    // The round's card back: one of the asset manager's memory tiles; none without them.
    static std::shared_ptr<const engine::Sprite> RandomCardBack();
    // The letter's picture, white for a tint; none for anything but A to Z.
    static std::shared_ptr<const engine::Sprite> LetterSprite(const MemoryPair& pair);
    // A bright colour of the letter's own, the same wherever it shows.
    static engine::Color LetterColour(const std::string& letter);
    // The round green next-round button in the top-right corner, a white arrow on it.
    static engine::Button* NextButton(engine::GameObject* canvas, const std::string& name);
    // `count` pairs with different letters from the loader's windowed `pick`.
    static std::vector<MemoryPair> PickPairs(const std::function<std::optional<DataProperty>()>& pick, int count);
    // A game's loader: its content list and the folders its pictures and clips are found in.
    static void SetUpLoader(WindowedAssets& loader, const std::string& contentList);

    // A mini-game scene's stage: the persistent objects, camera and backdrop, the celebration and the sparkle,
    // and the canvas with its tap layer.
    struct Stage {
        engine::GameObject* canvas = nullptr;
        engine::GameObject* celebration = nullptr;
        engine::GameObject* sparkle = nullptr;
    };
    static Stage OpenStage();
    // Wires the next-round button, the win popup (the controller's Win) and the back key, then starts the game.
    static void StartGame(const Stage& stage, engine::GameObject* controller, Game* game, engine::Button* next);
};

}  // namespace scenes
