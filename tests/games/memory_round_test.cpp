// The memory round's rules: the deal, what a tap means, the look after a mismatch and the one completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/memory_round.h"
#include "platform/engine/random.h"

namespace {

// Pair p gets the letter 'A' + p, so Pairs(3) holds A, B and C and tests can speak of pairs by
// index. The clip is left empty, as the rules tested here do not need it.
std::vector<MemoryPair> Pairs(int n) {
    std::vector<MemoryPair> out;
    for (int i = 0; i < n; ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        out.push_back({letter, "pictures/words/" + letter, ""});
    }
    return out;
}

// The deal is shuffled, so a card's place has to be searched for. A card that was not dealt gives
// -1, which Tap ignores but which must not be used to index Cards().
int IndexOf(const MemoryRound& round, int pair, MemoryCardKind kind) {
    const auto& cards = round.Cards();
    for (int i = 0; i < static_cast<int>(cards.size()); ++i)
        if (cards[i].pair == pair && cards[i].kind == kind) return i;
    return -1;
}

class MemoryRoundTest : public ::testing::Test {
protected:
    // A fixed seed makes the shuffle the same on each run. The generator is shared, so the
    // destructor restores the default seed for the tests that follow.
    MemoryRoundTest() { engine::Random::Seed(7); }
    ~MemoryRoundTest() override { engine::Random::Seed(engine::Random::DEFAULT_SEED); }
    // Searched anew on each call, so the answer stays right after another Deal. An index kept in a
    // variable holds just for the deal it came from.
    int Letter(int pair) const { return IndexOf(round, pair, MemoryCardKind::Letter); }
    int Picture(int pair) const { return IndexOf(round, pair, MemoryCardKind::Picture); }
    MemoryRound round;
};

TEST(MemoryRoundPairs, GrowFromThreeToSixEveryTwoRounds) {
    // The values follow 3 + (round - 1) / 2 in whole numbers, capped at 6: round 6 gives 3 + 2 =
    // 5, and round 40 stops at 6. Round 0 is dealt like the first.
    const std::vector<std::pair<int, int>> cases = {{0, 3}, {1, 3}, {2, 3}, {3, 4}, {4, 4},
                                                    {5, 5}, {6, 5}, {7, 6}, {8, 6}, {40, 6}};
    for (auto [round, pairs] : cases) EXPECT_EQ(MemoryRound::PairsForRound(round), pairs) << "round " << round;
}

TEST_F(MemoryRoundTest, TheDealHasEachPairOnceAsALetterAndAPictureAndIsShuffled) {
    bool someShuffled = false;
    for (int n = 3; n <= 6; ++n) {
        round.Deal(Pairs(n));
        ASSERT_EQ(static_cast<int>(round.Cards().size()), 2 * n);
        for (int p = 0; p < n; ++p) {
            const auto& cards = round.Cards();
            EXPECT_EQ(std::count_if(cards.begin(), cards.end(),
                                    [&](const auto& c) { return c.pair == p && c.kind == MemoryCardKind::Letter; }),
                      1)
                << n << " pairs, pair " << p;
            EXPECT_EQ(std::count_if(cards.begin(), cards.end(),
                                    [&](const auto& c) { return c.pair == p && c.kind == MemoryCardKind::Picture; }),
                      1)
                << n << " pairs, pair " << p;
        }
        for (const auto& c : round.Cards()) EXPECT_FALSE(c.faceUp || c.matched);
        // Unshuffled, position i would hold pair i / 2, with letters at even places and pictures
        // at odd ones: position 5 is the picture of pair 2. One card out of place in one of the
        // four deals is enough, as a fair shuffle may leave a small deal in order.
        for (int i = 0; i < 2 * n; ++i)
            if (round.Cards()[i].pair != i / 2 || round.Cards()[i].kind != (i % 2 ? MemoryCardKind::Picture
                                                                                  : MemoryCardKind::Letter))
                someShuffled = true;
    }
    EXPECT_TRUE(someShuffled) << "four deals all in dealing order";
}

TEST_F(MemoryRoundTest, ALetterAndItsPictureMatchAndStayUp) {
    round.Deal(Pairs(3));
    EXPECT_EQ(round.Tap(Picture(1)), MemoryTap::FirstUp);
    EXPECT_EQ(round.Tap(Letter(1)), MemoryTap::Match);
    EXPECT_TRUE(round.Cards()[Picture(1)].matched && round.Cards()[Letter(1)].matched);
    EXPECT_TRUE(round.Cards()[Picture(1)].faceUp && round.Cards()[Letter(1)].faceUp);
    EXPECT_EQ(round.MatchedPairs(), 1);
    EXPECT_FALSE(round.InLook());
    EXPECT_EQ(round.Tap(Letter(1)), MemoryTap::Ignored) << "a matched card";
    // A match must also clear the remembered first card, or this tap would be judged against it
    // instead of opening a new pair.
    EXPECT_EQ(round.Tap(Letter(0)), MemoryTap::FirstUp) << "the next pair starts afresh";
}

TEST_F(MemoryRoundTest, AMismatchHoldsBothUpForTheLookIgnoresTapsThenTurnsThemBack) {
    round.Deal(Pairs(3));
    const int a = Letter(0), b = Picture(2), other = Letter(1);
    EXPECT_EQ(round.Tap(a), MemoryTap::FirstUp);
    EXPECT_EQ(round.Tap(b), MemoryTap::Mismatch);
    EXPECT_TRUE(round.InLook());
    EXPECT_EQ(round.LastA(), a);
    EXPECT_EQ(round.LastB(), b);
    // The look blocks untouched cards as well as the two that are up. Picture(0) is the partner of
    // a and would otherwise make a match.
    for (int tap : {other, a, b, Picture(0)}) EXPECT_EQ(round.Tap(tap), MemoryTap::Ignored) << tap;
    EXPECT_FALSE(round.Cards()[other].faceUp) << "a tap in the look turned a card";
    EXPECT_TRUE(round.Cards()[a].faceUp && round.Cards()[b].faceUp);
    round.EndLook();
    EXPECT_FALSE(round.InLook());
    EXPECT_FALSE(round.Cards()[a].faceUp || round.Cards()[b].faceUp);
    EXPECT_FALSE(round.Cards()[a].matched || round.Cards()[b].matched);
    // b now opens a pair of its own and matches with Letter(2), so nothing of the earlier guess
    // with a is left over.
    EXPECT_EQ(round.Tap(b), MemoryTap::FirstUp) << "after the look a card turns again";
    EXPECT_EQ(round.Tap(Letter(2)), MemoryTap::Match);
}

TEST_F(MemoryRoundTest, TheSameCardTappedTwiceIsNoMatch) {
    round.Deal(Pairs(3));
    const int a = Letter(0);
    EXPECT_EQ(round.Tap(a), MemoryTap::FirstUp);
    // Both taps name the same pair, so comparing pairs alone would call this a match. The card is
    // ignored while it is up, and its real partner still matches afterwards.
    EXPECT_EQ(round.Tap(a), MemoryTap::Ignored);
    EXPECT_EQ(round.MatchedPairs(), 0);
    EXPECT_FALSE(round.Cards()[a].matched);
    EXPECT_TRUE(round.Cards()[a].faceUp) << "it waits for its partner";
    EXPECT_EQ(round.Tap(Picture(0)), MemoryTap::Match);
}

TEST_F(MemoryRoundTest, FindingEveryPairCompletesOnceAfterMistakes) {
    for (int n : {3, 6}) {
        round.Deal(Pairs(n));
        int completions = 0;
        std::vector<MemoryTap> answers;
        // A wrong guess before each pair, then the pair.
        for (int p = 0; p < n; ++p) {
            // The wrong guess needs a later pair that is still face down, so the last pair goes
            // without one. That gives n - 1 mismatches.
            if (p + 1 < n) {
                answers.push_back(round.Tap(Letter(p)));
                answers.push_back(round.Tap(Picture(p + 1)));
                // Without ending the look, the two taps on the right pair below would be ignored.
                round.EndLook();
            }
            answers.push_back(round.Tap(Picture(p)));
            answers.push_back(round.Tap(Letter(p)));
        }
        // Taps each card once more after the end. None of these may report a second completion.
        for (int i = 0; i < 2 * n; ++i) answers.push_back(round.Tap(i));
        round.EndLook();
        for (MemoryTap t : answers) completions += t == MemoryTap::Completed;
        EXPECT_EQ(completions, 1) << n << " pairs";
        // Skips the 2n extra taps at the end. For n = 3 there are 4 + 4 + 2 = 10 answers in play
        // and 6 extra, so index 16 - 6 - 1 = 9 is the tenth answer, the last card of the last
        // pair.
        EXPECT_EQ(answers[answers.size() - 2 * n - 1], MemoryTap::Completed) << "the last pair completes";
        EXPECT_EQ(std::count(answers.begin(), answers.end(), MemoryTap::Mismatch), n - 1);
        EXPECT_TRUE(round.IsComplete());
        EXPECT_EQ(round.MatchedPairs(), n);
    }
}

TEST_F(MemoryRoundTest, TapsOffTheDealAndBeforeADealAreIgnored) {
    EXPECT_EQ(round.Tap(0), MemoryTap::Ignored) << "nothing dealt";
    EXPECT_FALSE(round.IsComplete()) << "an empty table is not a finished round";
    round.Deal(Pairs(3));
    // Three pairs occupy indices 0 to 5, so 6 is the first one past the end.
    for (int tap : {-1, 6, 100}) EXPECT_EQ(round.Tap(tap), MemoryTap::Ignored) << tap;
    round.EndLook();  // outside a look: no change
    for (const auto& c : round.Cards()) EXPECT_FALSE(c.faceUp);
}

TEST_F(MemoryRoundTest, ANewDealStartsAfresh) {
    round.Deal(Pairs(3));
    round.Tap(Letter(0));
    round.Tap(Picture(1));
    // The new deal has to come in the middle of a look, with two cards up, to show that Deal
    // clears that state too.
    ASSERT_TRUE(round.InLook());
    round.Deal(Pairs(4));
    EXPECT_FALSE(round.InLook());
    EXPECT_EQ(round.MatchedPairs(), 0);
    // Pair 3 exists in the four-pair deal alone. FirstUp shows that the new cards are in use and
    // that no earlier card is still waiting for a partner.
    EXPECT_EQ(round.Tap(Letter(3)), MemoryTap::FirstUp);
}

TEST(PickDistinctPairs, SkipsRepeatsAndFailedDrawsWithinItsTries) {
    struct Case {
        std::vector<std::string> draws;
        int count, tries;
        std::vector<std::string> expected;
    };
    // In the second case the repeated A and the empty draw are skipped, and picking stops at C, so
    // D is never drawn. In the third, four tries yield A each time and B is not reached, so the
    // result is shorter than asked.
    const std::vector<Case> cases = {
        {{"A", "B", "C"}, 3, 10, {"A", "B", "C"}},
        {{"A", "A", "", "B", "A", "C", "D"}, 3, 10, {"A", "B", "C"}},
        {{"A", "A", "A", "A", "B"}, 2, 4, {"A"}},  // out of tries
        {{"A", "B"}, 5, 2, {"A", "B"}},
    };
    for (const Case& c : cases) {
        size_t next = 0;
        const auto got = PickDistinctPairs(
            c.count,
            [&] {
                // Once the list is used up, each further draw gives an empty letter, which counts
                // as a failed draw and not as an error.
                const std::string l = next < c.draws.size() ? c.draws[next++] : std::string{};
                return MemoryPair{l, "p/" + l, ""};
            },
            c.tries);
        std::vector<std::string> letters;
        for (const auto& p : got) {
            letters.push_back(p.letter);
            EXPECT_EQ(p.picture, "p/" + p.letter);
        }
        EXPECT_EQ(letters, c.expected) << c.draws.size() << " draws";
    }
}

}  // namespace
