#pragma once
// A small mini-game scene for tests: an engine with the analytics object on a persistent object (so error
// reports reach the trace), a preference store in a temporary folder, the advert switches saved and restored,
// and a tiny concrete game with stand-ins for its win popup, sparkle and score keeper.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/i_sparkle.h"
#include "games/game.h"
#include "games/game_assets.h"
#include "games/i_score.h"
#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/resources.h"
#include "shell/app_constants.h"
#include "support/trace_capture.h"
#include "telemetry/analytics_fixture.h"
#include "telemetry/analytics_script.h"
#include "tracing/i_win.h"

namespace gamestest {

constexpr float DT = 1.0f / 60.0f;

// Keeps every popup it was asked to show until the test closes it.
class FakeWin final : public engine::Component, public ABC::Tracing::IWin {
public:
    void ShowPopup(std::function<void()> a) override { pending.push_back(std::move(a)); }
    void CloseAll() {
        auto callbacks = std::exchange(pending, {});
        for (auto& callback : callbacks) callback();
    }
    std::vector<std::function<void()>> pending;
};

class FakeSparkle final : public engine::Component, public ISparkle {
public:
    void Show(engine::Vector3) override { ++shown; }
    void Destroy() override {}
    int shown = 0;
};

class FakeScore final : public engine::Component, public IScore {
public:
    void ScoreUpdate(int32_t correct, int32_t incorrect) override { updates.emplace_back(correct, incorrect); }
    void Save() override { ++*saves; }
    std::vector<std::pair<int32_t, int32_t>> updates;
    // Shared, so it can be read after the keeper went with the game's object.
    std::shared_ptr<int> saves = std::make_shared<int>(0);
};

// Deals a round by looking up its card picture; a missing card is no reason to stop.
class TinyGame final : public Game {
public:
    std::string card = "card.png";
    int rounds = 0;
    std::shared_ptr<const engine::Picture> dealt;

    void NewGame() override {
        Game::NewGame();
        ++rounds;
        if (auto* loader = dynamic_cast<GameAssets*>(asset.Get())) dealt = loader->GetAsset<engine::Picture>(card);
    }
};

// Counts the clean-ups it is asked for.
class CountingAssets final : public GameAssets {
public:
    void Clean() override { ++cleans; }
    int cleans = 0;
};

class MiniGameScene : public ::testing::Test {
protected:
    MiniGameScene() : dir(testsupport::MakeTempFolder("games")) {
        oldRoot = engine::Resources::ContentRoot();
        engine::Resources::SetPersistentDataPath(dir.string());
        EXPECT_TRUE(store.Open((dir / "prefs.db").string()));
        engine::PreferenceStore::SetCurrent(&store);
        e = std::make_unique<engine::Engine>();
        engine::GameObject* persistent = e->CreateObject("DontDestroy_Object");
        e->DontDestroyOnLoad(persistent);
        AnalyticsScript::AttachTo(*persistent)->SetSinks(nullptr, nullptr);
    }
    ~MiniGameScene() override {
        e.reset();
        AppConstants::ADS_LOCAL = adsLocal;
        AppConstants::ADS_REMOTE = adsRemote;
        AppConstants::IS_FIRST_TIME = firstTime;
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::Resources::SetPersistentDataPath("");
        engine::Resources::SetContentRoot(oldRoot);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The game object as a scene builds it: inactive until every part and field is in place.
    template <class Assets = GameAssets>
    TinyGame* MakeGame(bool withScore = true, bool withWin = true) {
        engine::GameObject* o = e->CreateObject("TinyGame");
        o->SetActive(false);
        assets = o->AddComponent<Assets>();
        o->AddComponent<FakeSparkle>();
        if (withWin) win = o->AddComponent<FakeWin>();
        if (withScore) scoreKeeper = o->AddComponent<FakeScore>();
        auto* game = o->AddComponent<TinyGame>();
        nextButton = e->CreateObject("Next", o);
        nextButton->SetActive(false);
        game->next = nextButton;
        if (withScore) game->score = scoreKeeper;
        o->SetActive(true);
        return game;
    }

    void Run(float seconds) { e->RunFor(seconds, DT); }

    size_t AdvertAsks() const {
        size_t n = 0;
        for (const auto& l : trace.Of("ad"))
            if (l["action"] == "ask") ++n;
        return n;
    }

    std::filesystem::path dir;
    std::string oldRoot;
    bool adsLocal = AppConstants::ADS_LOCAL, adsRemote = AppConstants::ADS_REMOTE;
    bool firstTime = AppConstants::IS_FIRST_TIME;
    testsupport::TraceCapture trace;
    engine::PreferenceStore store;
    std::unique_ptr<engine::Engine> e;
    GameAssets* assets = nullptr;
    FakeWin* win = nullptr;
    FakeScore* scoreKeeper = nullptr;
    engine::GameObject* nextButton = nullptr;
};

}  // namespace gamestest
