#pragma once
// The hold-to-confirm gate in front of the grown-ups' actions (settings, rate us, quit): a popup with one
// button that has to be held until its fill animation completes.
//
//   OpenButtonHandler(cb)  keeps cb (a later call replaces it; it is never cleared), asks the voice for the
//                          parental-controls prompt and opens the popup.
//   holding                while the pointer is pressed on the hold button (ButtonAnimator) "OnHold" is on and
//                          the hold state (HOLD_SECONDS) fills `fillingImg`; letting go, or sliding off, resets
//                          it (ResetAnim) and the ring drains visibly (`drainImg`) back to empty.
//   completed              the hold state's end event (ButtonAnimatorCallback) calls OnComplete: cb(true),
//                          ResetAnim, then the plain popup close.
//   Close()                its close control: cb(false), ResetAnim, the plain popup close.
//   paused or resumed      the plain popup close only; the caller gets no answer.
// Only an open gate answers: Close or a completion while it is closing or closed does nothing, so one
// opening gives one answer. A hovering mouse does not hold: the button must be pressed.
// Singleton, newest-wins: the last gate created is Instance() (null once it is destroyed), unless it was made
// private.
// Trace: {"ev":"gate","action":"hold|release|complete|close"} besides the popup's own lines.
#include <functional>
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween.h"
#include "ui/slide_popup.h"

class ButtonAnimatorHandler : public SlidePopup {
public:
    static constexpr const char* ON_HOLD = "OnHold";
    static constexpr const char* IDLE_STATE = "Idle";
    static constexpr const char* HOLD_STATE = "Hold";
    static constexpr float HOLD_SECONDS = 2.0f;
    static constexpr float DRAIN_SECONDS = 0.35f;

    engine::Ref<engine::Animator> buttonAnim;
    engine::Ref<engine::Image> fillingImg;
    // Shows the level the hold had reached running back to empty after an early release; may be null.
    engine::Ref<engine::Image> drainImg;
    std::function<void(bool)> isCompleted;

    static ButtonAnimatorHandler* Instance() { return instance_.Get(); }
    // For a gate that serves one owner only (the house advert's own): Instance() goes back to the gate that
    // was the instance before this one was created, so the scene's own gate keeps serving the scene.
    void MakePrivate();

    void OpenButtonHandler(std::function<void(bool)> callback);
    // The way out of the app for a grown-up only: runs `onYes` once `gate` (Instance() when null) has been held
    // to the end; a gate closed otherwise runs nothing. With no gate, `noGateError` is reported (trace error),
    // nothing runs and false comes back.
    static bool OpenBehind(std::function<void()> onYes, const std::string& noGateError,
                           ButtonAnimatorHandler* gate = nullptr);
    void Open(IPanelManager* panelManager) override;
    void Close() override;
    void OnComplete();
    void ResetAnim();

    // The hold button's pointer: pressed on it, and let go of or slid off it.
    void BeginHold();
    void ReleaseHold();

    bool IsGateOpen() const { return open_; }
    bool IsHolding() const;

    // The animator the hold button needs: "Idle", and "Hold" (HOLD_SECONDS, a gentle pulse) while "OnHold".
    static std::shared_ptr<const engine::AnimatorController> HoldController();

protected:
    void OnCreate() override;
    void OnFrame(float dt) override;
    void OnPause(bool paused) override;

private:
    void ClearDrain();

    static inline engine::Ref<ButtonAnimatorHandler> instance_;
    engine::Ref<ButtonAnimatorHandler> previous_;
    bool open_ = false;
};
