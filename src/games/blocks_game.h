#pragma once
// The blocks game: three letter blocks wait at the bottom, three word pictures stand above, each with an empty
// slot. A block dragged onto its own picture's slot snaps into it, with praise and the letter's clip; let go over
// another picture's slot it is wrong once, gets the gentle "try again", and springs back to where it was picked
// up. When the three are placed the round completes (after the last letter's clip), the win popup opens and the
// next round is dealt.
//
// The scene gives the game its content and its pieces:
//   pickPairs(n)     n pairs with different letters (the windowed pick of the game's assets)
//   makeBlock(i)     a new block, makeTarget(i) a new picture with its slot; the game wires and places them (the
//                    pictures in a shuffled order, none above its own block)
//   dressBlock, dressTarget   put a pair's letter on a block, its picture on a target
// Drags count only while the game is active (not while an advert covers it) and while a round is in play.
// Trace: {"ev":"blocks","action":"deal","blocks":N}, "placed"/"wrong" with "letter", "complete".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/blocks_round.h"
#include "games/block_target.h"
#include "games/game.h"
#include "games/letter_block.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"

class BlocksGame : public Game {
public:
    static constexpr float SAY_DELAY = 0.9f;
    static constexpr float COMPLETE_PAUSE = 0.3f;
    // Where the rows stand in the board (its centre at the origin), reference pixels.
    static constexpr float TARGETS_Y = 100;
    static constexpr float BLOCKS_Y = -205;
    static constexpr float TARGET_STEP = 320;
    static constexpr float BLOCK_STEP = 260;

    engine::Ref<engine::GameObject> board;
    std::function<std::vector<BlockPair>(int count)> pickPairs;
    std::function<LetterBlock*(int index)> makeBlock;
    std::function<BlockTarget*(int index)> makeTarget;
    std::function<void(LetterBlock&, const BlockPair&)> dressBlock;
    std::function<void(BlockTarget&, const BlockPair&)> dressTarget;
    std::function<std::shared_ptr<const engine::AudioClip>(const BlockPair&)> clipOf;

    int roundNumber = 0;
    BlocksRound round;
    std::vector<engine::Ref<LetterBlock>> blocks;
    std::vector<engine::Ref<BlockTarget>> targets;

    void NewGame() override;
    // Whether a block may be picked up now.
    bool AcceptsDrags() const;
    // Block `block` came within reach of target `target`'s slot: onto its own (while dragged) or let go over
    // another. The answer says what the block does (Placed/Completed: snap; Wrong: spring back).
    BlockDrop BlockReached(int block, int target);

protected:
    void OnDestroy() override;

private:
    void ClearPieces();
    static void Emit(const std::string& action, const std::string& letter = {});
};

// A sparkle from the game's ISparkle at a UI object's world point (screen pixels), turned into the camera's world.
void SparkleAt(Game& game, engine::Vector3 uiWorld);
