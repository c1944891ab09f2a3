// The memory game in its scene: the deal on the table, a match, a mismatch and its look, a whole round with its
// popup and the next deal, and the advert break of the third round.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "games/memory_game.h"
#include "games/memory_fixture.h"
#include "scenes/memory_game_scene.h"
#include "shell/game_scene_changer.h"

namespace minigametest {
namespace {

using S = scenes::MemoryGameScene;

// Bridges the round's data and the objects on screen: cards are looked up by index in the round,
// then tapped and inspected by object name.
class MemoryScene : public MiniGameScene {
protected:
    // Hides the base Open, which loads the scene and runs one frame, and adds the lookup of the
    // game. The result is null if the scene holds no such object.
    MemoryGame* Open() {
        MiniGameScene::Open(SceneNames::GAME_MEMORY);
        return e.FindObjectOfType<MemoryGame>();
    }
    MemoryGame* Game() const { return e.FindObjectOfType<MemoryGame>(); }
    // Object names count from 1 while the round counts from 0, so index 0 is the prefix followed
    // by "1".
    static std::string CardName(int index) { return S::CARD_PREFIX + std::to_string(index + 1); }
    // The two cards of each letter on the table: {letter card, picture card}.
    std::map<std::string, std::pair<std::string, std::string>> Pairs() const {
        std::map<std::string, std::pair<std::string, std::string>> out;
        const MemoryGame* game = Game();
        for (int i = 0; i < static_cast<int>(game->round.Cards().size()); ++i) {
            const auto& card = game->round.Cards()[i];
            // The first card of a letter creates the slot and its partner fills the other half. A
            // half that was never dealt stays an empty string. The map is sorted, so begin() is
            // the alphabetically first letter on the table, wherever its cards lie.
            auto& slot = out[game->round.Pairs()[card.pair].letter];
            (card.kind == MemoryCardKind::Letter ? slot.first : slot.second) = CardName(i);
        }
        return out;
    }
    // Both sides are checked, so a card showing both or neither counts as neither up nor down. A
    // card that is not found gives false here and in FaceDown, so a negated check would not notice
    // it missing.
    bool FaceUp(const std::string& card) {
        engine::GameObject* o = e.Find(card);
        return o && o->FindChild(S::FACE)->ActiveSelf() && !o->FindChild(S::BACK)->ActiveSelf();
    }
    bool FaceDown(const std::string& card) {
        engine::GameObject* o = e.Find(card);
        return o && !o->FindChild(S::FACE)->ActiveSelf() && o->FindChild(S::BACK)->ActiveSelf();
    }
    // Finds every pair of the table, one after the other.
    void PlayRound() {
        // Pairs() returns a copy that lives as long as the loop, so a new deal could not change it
        // midway. Partners are tapped directly after each other, so no mismatch look gets in the
        // way.
        for (const auto& [letter, cards] : Pairs()) {
            Tap(cards.first);
            Tap(cards.second);
            Run(0.1);
        }
    }
};

TEST_F(MemoryScene, TheDealLaysEachPairOnceFaceDownWithinTheScreenAboveTheBannerStrip) {
    MemoryGame* game = Open();
    ASSERT_NE(game, nullptr);
    Run(0.5);
    const auto pairs = Pairs();
    ASSERT_EQ(pairs.size(), 3u);
    for (const auto& [letter, cards] : pairs) {
        for (const std::string& card : {cards.first, cards.second}) {
            ASSERT_FALSE(card.empty()) << letter;
            EXPECT_TRUE(FaceDown(card)) << card;
            // Both cards of a pair carry a child named after the letter, the picture card too. The
            // name alone cannot tell them apart, which is why their sprites are compared below.
            engine::GameObject* content = e.Find(card)->FindDeep(letter);
            ASSERT_NE(content, nullptr) << card << " does not show " << letter;
            EXPECT_NE(content->GetComponent<engine::Image>()->sprite, nullptr) << card;
        }
        EXPECT_NE(e.Find(cards.first)->FindDeep(letter)->GetComponent<engine::Image>()->sprite,
                  e.Find(cards.second)->FindDeep(letter)->GetComponent<engine::Image>()->sprite);
    }
    // Boxes on screen: inside the window, clear of the banner strip and of each other.
    std::vector<engine::Rect> boxes;
    // Three pairs make six cards, named 1 to 6.
    for (int i = 0; i < 6; ++i) {
        engine::Vector3 c[4];
        e.Find(CardName(i))->rect()->GetWorldCorners(c);
        // Corners 0 and 2 are opposite, lower left and upper right. Corners (200, 300) and (360,
        // 460) would give a box at (200, 300), 160 wide and high. As y grows upwards, the strip
        // kept free is the lowest 100 units.
        const engine::Rect box{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, 1280);
        EXPECT_GE(box.y, 100) << CardName(i);
        EXPECT_LE(box.y + box.height, 800);
        // Two boxes overlap when their ranges cross in both x and y; touching edges pass. Each
        // card is compared with those before it, 15 comparisons for six cards.
        for (const engine::Rect& other : boxes)
            EXPECT_FALSE(box.x < other.x + other.width && other.x < box.x + box.width &&
                         box.y < other.y + other.height && other.y < box.y + box.height)
                << CardName(i) << " overlaps another card";
        boxes.push_back(box);
    }
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
    EXPECT_EQ(Lines("memory", "deal").size(), 1u);
}

TEST_F(MemoryScene, ALetterAndItsPictureStayUpWithPraiseAndTheLettersClip) {
    MemoryGame* game = Open();
    Run(0.5);
    // The entry is copied on purpose: the map is a temporary that ends with this statement, and a
    // reference into it would dangle.
    const auto [letter, cards] = *Pairs().begin();
    // Taken before the taps, so that plays from the opening of the scene are not counted as the
    // letter's clip.
    const double at = e.Time();
    // The picture goes first here, while PlayRound starts with the letter, so both orders are
    // covered.
    Tap(cards.second);
    Tap(cards.first);
    Run(MemoryGame::SAY_DELAY + 0.2);
    EXPECT_TRUE(FaceUp(cards.first) && FaceUp(cards.second));
    EXPECT_TRUE(e.Find(cards.first)->FindChild(S::MATCHED)->ActiveSelf());
    EXPECT_TRUE(e.Find(cards.second)->FindChild(S::MATCHED)->ActiveSelf());
    const auto matches = Lines("memory", "match");
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0]["letter"], letter);
    std::string said;
    // The clip is read from the dealt pair, since the test cannot know beforehand which letters
    // come up.
    for (const auto& pair : game->round.Pairs())
        if (pair.letter == letter) said = pair.audio;
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(PlaysOf(said, at), 1) << said;
    Run(3);
    EXPECT_TRUE(FaceUp(cards.first) && FaceUp(cards.second)) << "a found pair stays up";
    EXPECT_EQ(game->incorrects, 0);
}

TEST_F(MemoryScene, AMismatchTurnsBackAfterItsLookAndTapsDuringTheLookDoNothing) {
    MemoryGame* game = Open();
    Run(0.5);
    const auto pairs = Pairs();
    auto it = pairs.begin();
    // a and third are partners, and b belongs to the second letter. Tapping a and b is thus a
    // mismatch, while third would complete a pair with a if the look let it through.
    const std::string a = it->second.first;
    const std::string third = it->second.second;
    const std::string b = (++it)->second.second;
    Tap(a);
    Tap(b);
    Tap(third);  // in the look
    Run(0.5);
    EXPECT_TRUE(FaceUp(a) && FaceUp(b));
    EXPECT_TRUE(FaceDown(third)) << "a tap during the look turned a card";
    EXPECT_TRUE(Lines("memory", "match").empty());
    EXPECT_EQ(Lines("memory", "mismatch").size(), 1u);
    EXPECT_EQ(game->incorrects, 1);
    // The look began at the second tap, so its full length on top of the half second already run
    // is sure to outlast it.
    Run(MemoryGame::LOOK_SECONDS);
    EXPECT_TRUE(FaceDown(a) && FaceDown(b)) << "both turn back after the look";
    Tap(third);
    Tap(a);
    Run(0.5);
    EXPECT_EQ(Lines("memory", "match").size(), 1u) << "after the look the cards answer again";
}

TEST_F(MemoryScene, TheSameCardTappedTwiceIsNoMatch) {
    Open();
    Run(0.5);
    const auto [letter, cards] = *Pairs().begin();
    Tap(cards.first);
    Tap(cards.first);
    // Longer than a mismatch look: had the second tap counted as a wrong guess, the card would be
    // face down again by now.
    Run(MemoryGame::LOOK_SECONDS + 0.5);
    EXPECT_TRUE(FaceUp(cards.first)) << "it waits for its partner";
    EXPECT_TRUE(Lines("memory", "match").empty());
    EXPECT_TRUE(Lines("memory", "mismatch").empty());
    Tap(cards.second);
    Run(0.3);
    EXPECT_EQ(Lines("memory", "match").size(), 1u);
}

TEST_F(MemoryScene, AWholeRoundCompletesOnceOpensThePopupAndDealsMorePairsEveryTwoRounds) {
    Open();
    Run(0.5);
    std::vector<int> dealt;
    for (int round = 1; round <= 3; ++round) {
        dealt.push_back(static_cast<int>(Pairs().size()));
        // Noted before playing, so the wait below ends at the deal that follows this round.
        // Nothing taps the popup; the next deal has to come by itself within 12 s.
        const size_t deals = Lines("memory", "deal").size();
        PlayRound();
        ASSERT_TRUE(RunUntil([&] { return Lines("memory", "deal").size() > deals; }, 12)) << round;
        Run(0.5);
    }
    EXPECT_EQ(dealt, (std::vector<int>{3, 3, 4}));
    const auto completes = Lines("memory", "complete");
    const auto opens = Lines("popup", "open");
    const auto deals = Lines("memory", "deal");
    ASSERT_EQ(completes.size(), 3u);
    ASSERT_EQ(opens.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The popup opens at the moment of completion. Deals are shifted by one because deals[0]
        // opened the scene: deals[1] follows the first popup, by more than 4 s.
        EXPECT_NEAR(opens[i]["t"].get<double>(), completes[i]["t"].get<double>(), 1e-6) << i;
        EXPECT_GT(deals[i + 1]["t"].get<double>(), opens[i]["t"].get<double>() + 4) << "the next deal after the popup";
    }
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

// One combination of switches and the number of asks expected over three completed rounds.
struct AdvertCase {
    bool firstRun;
    bool adsOn;
    size_t asks;
};

class MemoryAdverts : public MemoryScene, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(MemoryAdverts, OnlyTheThirdCompletionPastTheFirstRunAsksForAnAdvert) {
    // The fixture starts as a first run with adverts on. The switches are changed before the scene
    // opens, and the fixture's destructor puts them back.
    AppConstants::IS_FIRST_TIME = GetParam().firstRun;
    AppConstants::ADS_LOCAL = GetParam().adsOn;
    Open();
    Run(0.5);
    for (int round = 1; round <= 3; ++round) {
        const size_t deals = Lines("memory", "deal").size();
        PlayRound();
        ASSERT_TRUE(RunUntil([&] { return Lines("memory", "deal").size() > deals; }, 15)) << round;
        Run(0.5);
    }
    const auto asks = AdvertAsks();
    ASSERT_EQ(asks.size(), GetParam().asks);
    if (!asks.empty()) {
        // Index 2 is the third completion. The ask is due AD_DELAY later, and 0.05 s of tolerance
        // is three frames at 60 per second.
        EXPECT_NEAR(asks[0]["t"].get<double>(), Lines("memory", "complete")[2]["t"].get<double>() + Game::AD_DELAY,
                    0.05);
    }
}

// The first set is the sole one past the first run with adverts on, and so the one expecting an
// ask. The other two each change one switch.
INSTANTIATE_TEST_SUITE_P(Runs, MemoryAdverts,
                         ::testing::Values(AdvertCase{false, true, 1}, AdvertCase{true, true, 0},
                                           AdvertCase{false, false, 0}));

TEST_F(MemoryScene, WhileAnAdvertCoversTheGameTapsDoNothing) {
    MemoryGame* game = Open();
    Run(0.5);
    const auto [letter, cards] = *Pairs().begin();
    // Called directly, in place of an advert, so the test depends on the pause alone and not on an
    // advert being shown.
    game->PauseGame();
    Tap(cards.first);
    Run(0.5);
    EXPECT_TRUE(FaceDown(cards.first));
    game->ResumeGame();
    Tap(cards.first);
    Run(0.5);
    EXPECT_TRUE(FaceUp(cards.first));
}

TEST_F(MemoryScene, TheNavigationButtonGoesHome) {
    Open();
    Run(0.6);
    ASSERT_NE(GameSceneChanger::Instance(), nullptr);
    Tap(scenes::PersistentObjects::NAV_BUTTON);
    // The change of scene takes time, so frames run until the main menu is active, for 3 s at
    // most.
    ASSERT_TRUE(RunUntil([&] { return e.Scenes().ActiveSceneName() == SceneNames::MAIN_SCENE; }, 3));
}

}  // namespace
}  // namespace minigametest
