/*
 * Opens a sliding popup with a praise clip and answers its caller through a stored callback.
 * OpenAndGetInput keeps the callback, opens, and schedules OnNext as the answer if nobody presses.
 * The base class does the sliding, and the decorations go off only after its closing routine.
 */
#include "tracing/win_pop_up.h"

#include <utility>

#include "audio/talker.h"
#include "platform/engine/engine.h"

namespace ABC::Tracing {

void WinPopUp::OnCreate() {
    SlidePopup::OnCreate();
    _Instance = this;
    if (!gameObject()->Parent()) engine::DontDestroyOnLoad(gameObject());
    engine::Engine::Current().Scenes().sceneLoaded.Add(
        engine::Delegate<const std::string&>::Bind<&WinPopUp::OnSceneLoaded>(this));
}

void WinPopUp::OnDestroy() {
    // The scene list outlives this popup and holds a delegate bound to it, which must not be
    // called after destruction.
    engine::Engine::Current().Scenes().sceneLoaded.RemoveAllOf(this);
    if (_Instance.Get() == this) _Instance.Reset();
}

// A load means the scene before it was unloaded.
void WinPopUp::OnSceneLoaded(const std::string&) { Close(); }

void WinPopUp::SetRadicals(bool active) {
    if (radicalLeft) radicalLeft->SetActive(active);
    if (radicalRight) radicalRight->SetActive(active);
}

void WinPopUp::Open(IPanelManager* panelManager) {
    SetRadicals(true);
    Talker::Clip clip;
    if (Talker* talker = Talker::Instance()) clip = talker->PlayAndGetWinPopAudioClip();
    // Written at every opening, so a caption from an earlier clip does not linger when there is
    // none.
    if (winText) winText->text = clip ? clip->name : std::string();
    SlidePopup::Open(panelManager);
}

void WinPopUp::OpenAndGetInput(ButtonClickCallback callback) {
    type = std::move(callback);
    Open(nullptr);
    Schedule(HALT_KEY, haltTime, [this] { OnNext(); });
}

void WinPopUp::OnNext() {
    // The callback is kept after the call, so it can be called more than once.
    if (type) type(ButtonClickType::OPTION1);
    Close();
}

void WinPopUp::OnRestart() {
    if (type) type(ButtonClickType::OPTION2);
    Close();
}

engine::Routine WinPopUp::RunPopupDestroy() {
    // Waiting for the base routine keeps the decorations up while the popup closes.
    co_await SlidePopup::RunPopupDestroy();
    SetRadicals(false);
}

}  // namespace ABC::Tracing
