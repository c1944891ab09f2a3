#pragma once
// One round of the blocks game, without pictures or time: three letter blocks, each belonging to one picture (its
// target), and which are placed. The scene turns the answers into snaps, springs and sounds.
//   a block reaches its own picture      -> Placed (Completed for the last one); it stays there
//   a block is dropped on another one    -> Wrong; it springs back and may be tried again
//   anything about a placed block, an unknown block or target, or after the round is complete -> Ignored
// So a placed block counts once, however many frames it stays on its picture, and the round completes once.
#include <vector>

#include "games/memory_round.h"

// A block's letter and its picture: the same content as a memory pair.
using BlockPair = MemoryPair;

enum class BlockDrop { Ignored, Placed, Completed, Wrong };

class BlocksRound {
public:
    static constexpr int BLOCKS = 3;

    // Block i belongs to target i; where the targets stand is the scene's business. Starts a fresh round.
    void Deal(std::vector<BlockPair> pairs);

    // Block `block` has come within reach of target `target` (its own: snapped; another: dropped on it).
    BlockDrop Reach(int block, int target);

    bool IsPlaced(int block) const;
    int PlacedCount() const { return placed_; }
    bool IsComplete() const { return !pairs_.empty() && placed_ == static_cast<int>(pairs_.size()); }
    const std::vector<BlockPair>& Pairs() const { return pairs_; }

private:
    std::vector<BlockPair> pairs_;
    std::vector<bool> placedBlocks_;
    int placed_ = 0;
};
