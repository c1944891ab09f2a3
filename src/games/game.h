#pragma once
// The base of a mini-game, on the game's own object next to its asset loader (IAsset), its sparkle (ISparkle)
// and its win popup (IWin). A concrete game overrides NewGame to deal a round and calls Correct, Incorrect
// and Complete.
//
// Life cycle:
//   created    takes the sparkle, the win popup and the asset loader from its own object, makes its advert
//              counter (limit 2) and puts Enter on the loader's `loaded`
//   Enter      the screen fades in, the navigation button becomes the home button, NewGame
//   Complete   the next-round button hides, the score keeper (if any) gets ScoreUpdate(1, incorrects), ShowAd
//              is scheduled 1 s later, and the win popup opens with Callback as its completion
//   Callback   Next: NewGame, then the button click
//   destroyed  Exit: Save, Enter off `loaded`, every scheduled call cancelled (a pending ShowAd too)
// ShowAd: with adverts on and past the first run, when the counter has reached its limit it resets, the game
// pauses (isGameActive false) and the interstitial service is asked, ResumeGame as its completion; the counter
// then counts this completion in every case, so completions 3, 5, 7... ask. A failure inside is dropped.
#include <cstdint>
#include <memory>

#include "effects/i_sparkle.h"
#include "games/i_asset.h"
#include "games/i_score.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "services/ads/counter.h"
#include "tracing/i_win.h"

class Game : public engine::Component {
public:
    static constexpr int32_t INTERSTITIAL_LIMIT = 2;
    static constexpr float AD_DELAY = 1.0f;
    static constexpr const char* SHOW_AD = "ShowAd";

    engine::Ref<engine::GameObject> next;
    // Components of the kinds their accessors name; the refs read as null once those are gone.
    engine::Ref<engine::Component> sparkle;
    engine::Ref<engine::Component> asset;
    engine::Ref<engine::Component> score;
    engine::Ref<engine::Component> winPanel;
    std::shared_ptr<qmk::ads::Counter> interstitialCounter;
    int32_t incorrects = 0;
    bool isGameActive = true;

    ISparkle* Sparkle() const;
    IAsset* Asset() const;
    IScore* Score() const;
    ABC::Tracing::IWin* WinPanel() const;

    // In slot order, after the creation step (OnCreate).
    virtual void ShowAd();
    virtual void PauseGame();
    virtual void ResumeGame();
    virtual void Callback();
    virtual void Complete();
    virtual void Next();
    virtual void Save();
    virtual void NewGame();
    virtual void Correct();
    virtual void Incorrect();
    virtual void Enter();
    virtual void Exit();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void AskForAdvert();
};
