#pragma once
// The memory game: the cards lie face down; the child turns two at a time, looking for a letter and its word
// picture. A pair found stays up with praise and the letter's clip ("ay, is for apple"); two that do not belong
// together get the gentle "try again" and turn back after a short look, during which taps do nothing. When every
// pair is found the round completes (after the last letter's clip), the win popup opens and the next round is
// dealt, with more pairs every two rounds (MemoryRound::PairsForRound).
//
// The scene gives the game its content and its cards:
//   pickPairs(n)   n pairs with different letters (the windowed pick of the game's assets)
//   pickBack()     the back every card of a round wears
//   makeCard(i)    a new card under `board`; the game wires, places and sizes it
//   dressCard      puts a pair's letter or picture on a card's face
// Taps count only while the game is active (not while an advert covers it) and while a round is in play.
// Trace: {"ev":"memory","action":"deal","pairs":N}, "match"/"mismatch" with "letter", "complete".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/data_property.h"
#include "games/game.h"
#include "games/memory_assets.h"
#include "games/memory_card.h"
#include "games/memory_round.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"

class MemoryGame : public Game {
public:
    static constexpr float LOOK_SECONDS = 1.0f;
    // After a match: the praise first, then the letter's clip.
    static constexpr float SAY_DELAY = 0.9f;
    // After the last clip has been said, before the popup.
    static constexpr float COMPLETE_PAUSE = 0.3f;
    static constexpr engine::Vector2 CARD_SIZE{180, 220};
    static constexpr float CARD_GAP = 24;

    engine::Ref<engine::GameObject> board;  // the cards' parent; its rectangle is the area they share
    std::function<std::vector<MemoryPair>(int count)> pickPairs;
    std::function<std::shared_ptr<const engine::Sprite>()> pickBack;
    std::function<MemoryCard*(int index)> makeCard;
    std::function<void(MemoryCard&, const MemoryPair&, MemoryCardKind)> dressCard;
    std::function<std::shared_ptr<const engine::AudioClip>(const MemoryPair&)> clipOf;

    int roundNumber = 0;
    MemoryRound round;
    std::vector<engine::Ref<MemoryCard>> cards;

    void NewGame() override;
    // A card was tapped.
    void CardTapped(int index);

    // Columns and rows for a deal of `cards`, and the card centres (row by row from the top) in a board of
    // `area` (its centre at the origin) with the card scale that fits them.
    struct Grid {
        int columns = 0, rows = 0;
        float scale = 1;
        std::vector<engine::Vector2> centres;
    };
    static Grid Layout(int cards, engine::Vector2 area);

protected:
    void OnDestroy() override;

private:
    void ClearCards();
    void EndLook();
    void Say(int pair, float delay);
    static void Emit(const std::string& action, const std::string& letter = {});
};

// The memory game's loader. Besides the windowed pick of a card picture it hands out whole entries, since a
// pair needs its letter and its clip as well as its picture.
class MemoryPairAssets : public MemoryAssets {
public:
    std::optional<DataProperty> GetRandomcPair() { return PickEntry(); }
};
