// The mini-game base: its life cycle from loaded assets to the next round, the advert check after each
// completion, and what it does when its object goes.
#include "games/game.h"

#include <gtest/gtest.h>

#include "games/game_fixture.h"
#include "platform/engine/engine.h"

namespace {

using gamestest::FakeScore;
using gamestest::MiniGameScene;
using gamestest::TinyGame;

// MakeGame activates the object last, so the parts are found on a complete object. The deal still
// waits for a frame: rounds is 0 after MakeGame and 1 after the first Step.
TEST_F(MiniGameScene, CreationTakesTheOwnPartsAndTheFirstFrameDealsARound) {
    TinyGame* game = MakeGame();
    EXPECT_NE(game->Sparkle(), nullptr);
    EXPECT_EQ(game->WinPanel(), static_cast<ABC::Tracing::IWin*>(win));
    EXPECT_EQ(game->Asset(), static_cast<IAsset*>(assets));
    ASSERT_TRUE(game->interstitialCounter);
    EXPECT_EQ(game->interstitialCounter->GetCurrentIndex(), 0);
    EXPECT_EQ(game->rounds, 0) << "nothing is dealt before the assets are loaded";
    EXPECT_TRUE(game->isGameActive);

    e->Step(gamestest::DT);
    EXPECT_EQ(game->rounds, 1);
    EXPECT_TRUE(nextButton->ActiveSelf());
    Run(1);
    EXPECT_EQ(game->rounds, 1) << "the assets are loaded once";
}

TEST_F(MiniGameScene, CompleteReportsTheRoundAndThePopupsCallbackDealsTheNext) {
    TinyGame* game = MakeGame();
    e->Step(gamestest::DT);
    // Set by hand in place of real mistakes. Complete passes it on beside one correct answer,
    // hence the single update {1, 3}.
    game->incorrects = 3;
    game->Complete();
    EXPECT_FALSE(nextButton->ActiveSelf());
    ASSERT_EQ(scoreKeeper->updates.size(), 1u);
    EXPECT_EQ(scoreKeeper->updates[0], (std::pair<int32_t, int32_t>{1, 3}));
    ASSERT_EQ(win->pending.size(), 1u);
    EXPECT_TRUE(game->IsScheduled(Game::SHOW_AD));
    EXPECT_EQ(game->rounds, 1) << "the next round waits for the popup";

    // Runs the callback that Complete handed to ShowPopup. It deals the next round and shows the
    // next button again, with no frame in between.
    win->CloseAll();
    EXPECT_EQ(game->rounds, 2);
    EXPECT_TRUE(nextButton->ActiveSelf());
}

TEST_F(MiniGameScene, WithoutAWinPopupTheNextRoundStartsAtOnceAndTheFaultIsReported) {
    // The second argument leaves out FakeWin. The next round is then dealt inside Complete itself,
    // since no frame runs before rounds is read as 2.
    TinyGame* game = MakeGame(true, false);
    e->Step(gamestest::DT);
    game->Complete();
    EXPECT_EQ(game->rounds, 2);
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("no win popup"), std::string::npos);
}

// The expected values fit a count that goes back to 1 after an ask: 1, 2, 3 (ask, 1), 2, 3 (ask,
// 1). With adverts off or on the first run it simply climbs to 5.
TEST_F(MiniGameScene, CompletionsAskForAnAdvertAtTheThirdAndFifthOnlyWithAdvertsOnPastTheFirstRun) {
    struct Case {
        bool adsOn, firstRun;
        std::vector<size_t> asksAfter;  // the number of asks seen after completions 1..5
        int countAfter;
    } cases[] = {
        {true, false, {0, 0, 1, 1, 2}, 1},
        {false, false, {0, 0, 0, 0, 0}, 5},
        {true, true, {0, 0, 0, 0, 0}, 5},
    };
    for (const Case& c : cases) {
        AppConstants::ADS_LOCAL = c.adsOn;
        AppConstants::ADS_REMOTE = true;
        AppConstants::IS_FIRST_TIME = c.firstRun;
        // AdvertAsks counts over the whole trace, so the two asks of the first case would
        // otherwise be carried into the second.
        trace.lines.clear();
        TinyGame* game = MakeGame();
        e->Step(gamestest::DT);
        for (size_t i = 0; i < c.asksAfter.size(); ++i) {
            game->Complete();
            // 0.9 s and then 0.2 s put one check on each side of the 1 s delay. The first must
            // still see the previous total, the second the new one.
            Run(0.9f);
            EXPECT_EQ(AdvertAsks(), i == 0 ? 0 : c.asksAfter[i - 1]) << "not before 1 s, completion " << i + 1;
            Run(0.2f);
            EXPECT_EQ(AdvertAsks(), c.asksAfter[i]) << "ads " << c.adsOn << " first " << c.firstRun << " completion "
                                                    << i + 1;
            win->CloseAll();
        }
        // Counted in every case; nothing was ready, so the service called the game back at once.
        EXPECT_EQ(game->interstitialCounter->GetCurrentIndex(), c.countAfter);
        EXPECT_TRUE(game->isGameActive);
        engine::DestroyImmediate(game->gameObject());
    }
}

TEST_F(MiniGameScene, LeavingWithinASecondOfCompleteCancelsTheAdvertCheck) {
    AppConstants::ADS_LOCAL = AppConstants::ADS_REMOTE = true;
    AppConstants::IS_FIRST_TIME = false;
    TinyGame* game = MakeGame();
    e->Step(gamestest::DT);
    // Each pass outlasts the delay, so both completions are counted and the third is the one that
    // would ask.
    for (int i = 0; i < 2; ++i) {
        game->Complete();
        Run(1.1f);
        win->CloseAll();
    }
    ASSERT_EQ(game->interstitialCounter->GetCurrentIndex(), 2) << "the next completion would ask";
    game->Complete();
    Run(0.5f);
    engine::Destroy(game->gameObject());
    Run(2);
    EXPECT_EQ(AdvertAsks(), 0u);
}

TEST_F(MiniGameScene, ExitSavesUnsubscribesAndCancelsThePendingAdvertCheck) {
    AppConstants::ADS_LOCAL = AppConstants::ADS_REMOTE = true;
    AppConstants::IS_FIRST_TIME = false;
    TinyGame* game = MakeGame();
    e->Step(gamestest::DT);
    // Raised to 2 by hand, so the check left pending by Complete would be the third and would ask.
    // Without this, zero asks would prove nothing about Exit.
    game->interstitialCounter->IncrementCounter();
    game->interstitialCounter->IncrementCounter();
    game->Complete();
    game->Exit();
    EXPECT_EQ(*scoreKeeper->saves, 1);
    EXPECT_FALSE(game->IsScheduled(Game::SHOW_AD));
    Run(2);
    EXPECT_EQ(AdvertAsks(), 0u);
    assets->loaded.Invoke();
    EXPECT_EQ(game->rounds, 1) << "Enter is no longer on the loader's list";
}

TEST_F(MiniGameScene, DestroyingTheGameSavesTheScoreKeeperOnceWhereverItLives) {
    for (const bool onTheGame : {true, false}) {
        TinyGame* game = MakeGame();
        e->Step(gamestest::DT);
        // The game now refers to a keeper on another object, which does not go with the game. The
        // saves must reach that one.
        if (!onTheGame) game->score = e->CreateObject("Score")->AddComponent<FakeScore>();
        // The counter is taken before the destruction, because in the first case the keeper is
        // gone by the time it is read.
        const std::shared_ptr<int> saves = game->Score() ? dynamic_cast<FakeScore*>(game->Score())->saves : nullptr;
        ASSERT_TRUE(saves);
        engine::Destroy(game->gameObject());
        e->Step(gamestest::DT);
        EXPECT_EQ(*saves, 1) << (onTheGame ? "on the game's object" : "elsewhere");
    }
}

TEST_F(MiniGameScene, PauseAndResumeClearAndSetTheActiveFlag) {
    // Without a score keeper game->score stays unset, which the Save at the end relies on.
    TinyGame* game = MakeGame(false);
    game->PauseGame();
    EXPECT_FALSE(game->isGameActive);
    game->ResumeGame();
    EXPECT_TRUE(game->isGameActive);
    game->Save();  // no score keeper: nothing to save, nothing fails
}

}  // namespace
