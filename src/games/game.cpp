/*
 * Runs the round cycle: the loader's event leads to Enter and NewGame, Complete hands over to the
 * win popup, and the popup's callback starts the next round. The helper components are kept as
 * refs and cast to their interfaces at each use, so the steps here cope with one that is absent or
 * already gone.
 */
#include "games/game.h"

#include "audio/common_audios.h"
#include "audio/other_audio_sources.h"
#include "platform/engine/trace.h"
#include "services/ads/interestial_service.h"
#include "shell/app_constants.h"
#include "shell/game_scene_changer.h"

namespace {

// Finds the component by its interface, then casts across to Component so that a Ref can hold it;
// a missing one gives null.
template <class I>
engine::Ref<engine::Component> OwnComponent(engine::GameObject* object) {
    return dynamic_cast<engine::Component*>(object->GetComponent<I>());
}

template <class I>
I* As(const engine::Ref<engine::Component>& ref) {
    return dynamic_cast<I*>(ref.Get());
}

}  // namespace

ISparkle* Game::Sparkle() const { return As<ISparkle>(sparkle); }
IAsset* Game::Asset() const { return As<IAsset>(asset); }
IScore* Game::Score() const { return As<IScore>(score); }
ABC::Tracing::IWin* Game::WinPanel() const { return As<ABC::Tracing::IWin>(winPanel); }

void Game::OnCreate() {
    sparkle = OwnComponent<ISparkle>(gameObject());
    winPanel = OwnComponent<ABC::Tracing::IWin>(gameObject());
    asset = OwnComponent<IAsset>(gameObject());
    interstitialCounter = std::make_shared<qmk::ads::Counter>(INTERSTITIAL_LIMIT);
    if (IAsset* loader = Asset()) loader->AddLoaded(engine::Delegate<>::Bind<&Game::Enter>(this));
}

void Game::OnDestroy() { Exit(); }

void Game::Enter() {
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) {
        // Every loaded scene fades in already; only a screen still fully dark needs the fade started.
        const engine::CanvasGroup* group = changer->cg.Get();
        if (!group || group->alpha >= 1) changer->Loaded();
        changer->SetHome();
    }
    NewGame();
}

void Game::NewGame() {
    if (engine::GameObject* button = next.Get()) button->SetActive(true);
}

void Game::Correct() { CommonAudios::PlayCorrectAudio(); }

void Game::Incorrect() { CommonAudios::PlayIncorrectAudio(); }

void Game::Complete() {
    if (engine::GameObject* button = next.Get()) button->SetActive(false);
    // Scored before the popup or Callback, because an overridden NewGame may set incorrects back
    // to 0.
    if (IScore* keeper = Score()) keeper->ScoreUpdate(1, incorrects);
    Schedule(SHOW_AD, AD_DELAY, [this] { ShowAd(); });
    ABC::Tracing::IWin* popup = WinPanel();
    if (!popup) {
        // Without a popup nothing would ever call back, and the child would wait for a round that never comes.
        engine::Trace::Error("Game: no win popup on " + gameObject()->name + "; the next round starts at once");
        Callback();
        return;
    }
    // The popup may outlast the game, so it gets a Ref and calls back only while the game is
    // alive.
    engine::Ref<Game> self = this;
    popup->ShowPopup([self] {
        if (Game* live = self.Get()) live->Callback();
    });
}

void Game::Callback() { Next(); }

void Game::Next() {
    NewGame();
    if (OtherAudioSources* pool = OtherAudioSources::Instance()) pool->PlayButtonClick();
}

void Game::ShowAd() {
    try {
        AskForAdvert();
    } catch (...) {
        // The child plays on without the advert.
    }
    // Counted after the question: completion 3 finds 2, resets to 0 and leaves 1, so completion 5
    // is the next to find 2.
    if (interstitialCounter) interstitialCounter->IncrementCounter();
}

void Game::AskForAdvert() {
    if (!AppConstants::SHOW_ADS() || AppConstants::IS_FIRST_TIME) return;
    if (!interstitialCounter || !interstitialCounter->CheckCounter()) return;
    interstitialCounter->ResetCounter();
    // Set before the call, so that a completion running inside it has the last word and play goes
    // on.
    isGameActive = false;
    engine::Ref<Game> self = this;
    qmk::ads::InterestialService::ShowAdIfApplicable([self] {
        if (Game* live = self.Get()) live->ResumeGame();
    });
}

void Game::PauseGame() { isGameActive = false; }

void Game::ResumeGame() { isGameActive = true; }

void Game::Save() {
    if (IScore* keeper = Score()) keeper->Save();
}

void Game::Exit() {
    Save();
    // Bound to the same method and object as in OnCreate, so that the entry matches and is taken
    // out.
    if (IAsset* loader = Asset()) loader->RemoveLoaded(engine::Delegate<>::Bind<&Game::Enter>(this));
    // The scheduled ShowAd lambda holds a bare this, so it must not outlive the game.
    CancelAll();
}
