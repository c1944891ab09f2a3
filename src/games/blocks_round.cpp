/*
 * Keeps one flag per block and a running count: Deal resets both, and Reach refuses unusable input
 * before it changes either, so placed_ equals the number of set flags.
 */
#include "games/blocks_round.h"

void BlocksRound::Deal(std::vector<BlockPair> pairs) {
    pairs_ = std::move(pairs);
    // Sized from pairs_, since the argument has been moved from.
    placedBlocks_.assign(pairs_.size(), false);
    placed_ = 0;
}

BlockDrop BlocksRound::Reach(int block, int target) {
    const int n = static_cast<int>(pairs_.size());
    if (block < 0 || block >= n || target < 0 || target >= n || IsComplete() || placedBlocks_[block])
        return BlockDrop::Ignored;
    if (block != target) return BlockDrop::Wrong;
    placedBlocks_[block] = true;
    ++placed_;
    return IsComplete() ? BlockDrop::Completed : BlockDrop::Placed;
}

bool BlocksRound::IsPlaced(int block) const {
    return block >= 0 && block < static_cast<int>(placedBlocks_.size()) && placedBlocks_[block];
}
