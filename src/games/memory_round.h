#pragma once
// One round of the memory game, without pictures or time: the dealt cards, which are face up, which pairs are
// found. Each pair is a letter card and its picture card. The scene turns the answers into flips, sounds and the
// one-second look; the round only says what a tap means.
//
//   no card up        a tap turns the card up                              -> FirstUp
//   one card up       a tap on another card turns it up; the two match     -> Match (Completed for the last pair)
//                     or they do not, and both stay up for the look        -> Mismatch
//   during the look   every tap                                            -> Ignored, until EndLook() turns
//                                                                             the two back down
// A tap on a card already up or matched, on a card that is not dealt, or after the round is complete is Ignored:
// the same card twice is never a match, and the round completes once.
#include <string>
#include <vector>

// What a pair shows: the letter on one card, the word picture on the other.
struct MemoryPair {
    std::string letter;   // "A"
    std::string picture;  // the word picture's asset name, "apple"
    std::string audio;    // the letter's clip ("ay, is for apple") by asset name, "A-apple"; empty for none

    bool operator==(const MemoryPair&) const = default;
};

enum class MemoryCardKind { Letter, Picture };

enum class MemoryTap { Ignored, FirstUp, Match, Mismatch, Completed };

class MemoryRound {
public:
    struct Card {
        int pair = 0;  // index into Pairs()
        MemoryCardKind kind = MemoryCardKind::Letter;
        bool faceUp = false;
        bool matched = false;
    };

    // Pairs by round: three in the first two rounds, then one more every two rounds, at most six.
    static int PairsForRound(int round);

    // Deals two cards per pair, shuffled by the engine's seeded random source. Starts a fresh round.
    void Deal(std::vector<MemoryPair> pairs);

    MemoryTap Tap(int index);
    // The mismatched two go face down again; nothing happens outside the look.
    void EndLook();

    bool InLook() const { return lookA_ >= 0; }
    bool IsComplete() const { return !cards_.empty() && matchedPairs_ == static_cast<int>(pairs_.size()); }
    int MatchedPairs() const { return matchedPairs_; }
    // The two cards of the look, or of the last match (-1 when none).
    int LastA() const { return lastA_; }
    int LastB() const { return lastB_; }

    const std::vector<Card>& Cards() const { return cards_; }
    const std::vector<MemoryPair>& Pairs() const { return pairs_; }

private:
    std::vector<MemoryPair> pairs_;
    std::vector<Card> cards_;
    int up_ = -1;     // the single card turned up, waiting for its partner
    int lookA_ = -1;  // the mismatched two, up during the look
    int lookB_ = -1;
    int lastA_ = -1;
    int lastB_ = -1;
    int matchedPairs_ = 0;
};

// Draws `count` pairs with distinct letters from `pick` (the windowed picker), trying at most `tries` draws; an
// empty letter is a failed draw. Fewer come back when the picker cannot give that many different ones.
template <class Pick>
std::vector<MemoryPair> PickDistinctPairs(int count, Pick&& pick, int tries) {
    std::vector<MemoryPair> out;
    for (int i = 0; i < tries && static_cast<int>(out.size()) < count; ++i) {
        MemoryPair p = pick();
        if (p.letter.empty()) continue;
        bool seen = false;
        for (const MemoryPair& q : out) seen = seen || q.letter == p.letter;
        if (!seen) out.push_back(std::move(p));
    }
    return out;
}
