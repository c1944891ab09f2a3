/*
 * Runs a popup's opening and closing as two timed routines that work on the same body animator,
 * backdrop and rectangle. Open and Close each stop both routines before starting their own, so
 * only one of the two sequences is under way at a time. The routines are virtual, so a subclass
 * can put its own sequence in their place while Open and Close keep the handles and the trace.
 */
#include "ui/slide_popup.h"

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "platform/tween/tweens.h"
#include "platform/tween/widget_tweens.h"
#include "ui/ui_sounds.h"

using engine::Animator;
using engine::GameObject;

void SlidePopup::OnCreate() {
    animators.clear();
    for (Animator* a : gameObject()->GetComponentsInChildren<Animator>(true)) animators.emplace_back(a);
    if (animator) animator->gameObject()->SetActive(false);
    if (m_background) m_background->SetEnabled(false);
}

IPanelManager* SlidePopup::PanelManager() const { return dynamic_cast<IPanelManager*>(panelManager_.Get()); }

engine::UiRect* SlidePopup::popupRect() const { return gameObject()->rect(); }

void SlidePopup::Open(IPanelManager* panelManager) {
    // The cast stores null when the manager is not an engine::Object; PanelManager casts back the
    // other way.
    panelManager_ = dynamic_cast<engine::Object*>(panelManager);
    TracePopup("open");
    StopRoutine(closing_);
    closing_ = {};
    StopRoutine(opening_);
    opening_ = StartRoutine(PopupOpen());
}

engine::Routine SlidePopup::PopupOpen() {
    gameObject()->SetAsLastSibling();
    if (animator) animator->gameObject()->SetActive(true);
    if (m_background) {
        m_background->SetEnabled(true);
        // A fade still running would go on writing the alpha that is cleared next.
        tween::KillTarget(m_background.Get());
        m_background->color.a = 0;
    }
    if (engine::UiRect* rect = popupRect()) rect->Stretch();
    for (auto& a : animators)
        if (a) a->Rebind();
    co_await engine::Seconds(OPEN_DELAY);
    if (animator) animator->Play(OPEN_STATE);
    FadeInBackground(BACKDROP_FADE_IN);
    UiSounds::PlayPlopIn();
}

void SlidePopup::FadeInBackground(float duration) {
    if (!m_background) return;
    tween::KillTarget(m_background.Get());
    // Read at each fade, so a changed backgroundColor shows at the next one; with the default the
    // alpha runs from 0 to 0.6.
    m_background->color = backgroundColor.WithAlpha(0);
    tween::Fade(m_background.Get(), backgroundColor.a, duration);
}

void SlidePopup::Close() {
    TracePopup("close");
    StopRoutine(opening_);
    opening_ = {};
    if (animator && animator->IsInState(OPEN_STATE)) animator->Play(CLOSE_STATE);
    if (m_background) {
        tween::KillTarget(m_background.Get());
        tween::Fade(m_background.Get(), 0, BACKDROP_FADE_OUT);
    }
    // A repeated Close starts the wait again: a second call 0.2 s after the first parks the popup
    // at 0.5 s, not at 0.3 s.
    StopRoutine(closing_);
    closing_ = StartRoutine(RunPopupDestroy());
}

engine::Routine SlidePopup::RunPopupDestroy() {
    UiSounds::PlayCloseButtonClick();
    // Longer than the 0.2 s backdrop fade, so the image is already clear when it is disabled.
    co_await engine::Seconds(CLOSE_DURATION);
    if (engine::UiRect* rect = popupRect()) {
        rect->SetOffsetMin(PARKED_OFFSET);
        rect->SetOffsetMax(PARKED_OFFSET);
    }
    if (m_background) m_background->SetEnabled(false);
    if (animator) animator->gameObject()->SetActive(false);
}

engine::Routine SlidePopup::BoxOpen() {
    UiSounds::PlayPlopIn();
    co_await engine::Seconds(BOX_DELAY);
    transform().SetLocalScale({1, 1, 1});
    if (engine::UiRect* rect = popupRect()) rect->Stretch();
    FadeInBackground(BACKDROP_FADE_IN);
}

engine::Routine SlidePopup::BoxDestroy() {
    co_await engine::Seconds(BOX_DELAY);
    UiSounds::PlayCloseButtonClick();
    engine::Engine::Current().Destroy(gameObject());
}

void SlidePopup::CloseBox() {
    if (boxClosing_) return;
    boxClosing_ = true;
    for (engine::Button* b : gameObject()->GetComponentsInChildren<engine::Button>(true)) b->interactable = false;
    // Named with its class so that a subclass's Close override can call CloseBox without calling
    // itself again.
    SlidePopup::Close();
}

void SlidePopup::TracePopup(const char* action) const {
    engine::Trace::Emit("popup", {{"name", gameObject()->name}, {"action", action}});
}
