/*
 * Deal builds a shuffled deck whose cards refer to their pair by index, and Tap compares those
 * indexes two cards at a time, refusing input after a mismatch until EndLook runs.
 */
#include "games/memory_round.h"

#include <algorithm>

#include "platform/engine/random.h"

int MemoryRound::PairsForRound(int round) {
    constexpr int FIRST = 3, MOST = 6, ROUNDS_PER_STEP = 2;
    if (round < 1) round = 1;
    // Integer division makes the steps: rounds 1 and 2 give 3, round 3 gives 4, round 7 and later
    // give 6.
    return std::min(MOST, FIRST + (round - 1) / ROUNDS_PER_STEP);
}

void MemoryRound::Deal(std::vector<MemoryPair> pairs) {
    pairs_ = std::move(pairs);
    cards_.clear();
    for (int i = 0; i < static_cast<int>(pairs_.size()); ++i) {
        cards_.push_back({i, MemoryCardKind::Letter});
        cards_.push_back({i, MemoryCardKind::Picture});
    }
    engine::Random::Shuffle(cards_);
    // Old positions would index the new deck, so a redeal also ends a look in progress.
    up_ = lookA_ = lookB_ = lastA_ = lastB_ = -1;
    matchedPairs_ = 0;
}

MemoryTap MemoryRound::Tap(int index) {
    if (index < 0 || index >= static_cast<int>(cards_.size()) || InLook() || IsComplete()) return MemoryTap::Ignored;
    Card& card = cards_[index];
    if (card.faceUp || card.matched) return MemoryTap::Ignored;
    card.faceUp = true;
    if (up_ < 0) {
        up_ = index;
        return MemoryTap::FirstUp;
    }
    Card& first = cards_[up_];
    lastA_ = up_;
    lastB_ = index;
    // Emptied whatever the outcome, so the next accepted tap starts a new pair.
    up_ = -1;
    // Two cards of one pair are always of the two kinds, so the pair alone decides.
    if (first.pair == card.pair) {
        first.matched = card.matched = true;
        ++matchedPairs_;
        return IsComplete() ? MemoryTap::Completed : MemoryTap::Match;
    }
    lookA_ = lastA_;
    lookB_ = lastB_;
    return MemoryTap::Mismatch;
}

void MemoryRound::EndLook() {
    if (!InLook()) return;
    cards_[lookA_].faceUp = false;
    cards_[lookB_].faceUp = false;
    lookA_ = lookB_ = -1;
}
