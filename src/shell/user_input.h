#pragma once
// The back key's input handlers, one per scene. UserInput polls the back key every frame and hands each
// press to OnEscapePress, which by default is the quit gate:
//   isQuitting set    quit the app at once
//   otherwise         set isQuitting and open the hold-to-confirm gate; a completed hold clears the flag and
//                     quits; a gate closed without completion changes nothing, so the next press quits at once
// Newest-wins: the handler created last is Instance() (null once it is gone), and serves the quit button's
// MenuSeams::OnEscapePress while it is.
// With no gate in the scene the press is reported (trace error) and only the flag is set; the child's scenes,
// which take the step back at once (WithdrawQuitGate), need no gate and report nothing.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class UserInput : public engine::Component {
public:
    bool isQuitting = false;

    static UserInput* Instance() { return instance_.Get(); }

    virtual void OnEscapePress();
    virtual bool IsQuitting() const { return false; }

protected:
    void OnCreate() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

    // The quit gate's step of OnEscapePress; `gateExpected`: a scene without a gate is reported.
    void QuitGateStep(bool gateExpected);
    // For the child's scenes: takes back what the quit gate's first step did (the gate it opened and the
    // flag it set), so no grown-ups' gate is left over a child's screen and no later press quits the app.
    void WithdrawQuitGate();

private:
    bool gateOpenedByPress_ = false;
    static inline engine::Ref<UserInput> instance_;
};
