#pragma once
// The start-up object of the first scene: brings the process up once, when its object is created, before any
// other object of the scene starts. In order: diagnostic logging off, the first-run flag (IS_FIRST_TIME: the
// store had no "firsttime" yet) and "firsttime" = 1, the screen kept awake, remote settings and advert
// identifiers, the interstitial and banner services, and the start counted ("SessionCounter").
// A second start-up object in the same process does nothing: the sequence runs once per process.
#include "platform/engine/component.h"

class FirstScript final : public engine::Component {
public:
    // The platform's never-sleep time-out.
    static constexpr int NEVER_SLEEP = -1;

    // The sequence itself, for a run that opens another scene than the first (the runner's --scene): the same
    // work, once per process. True when it ran now, false when it had run already.
    static bool RunStartUpSequence();
    static bool HasStarted() { return started_; }
    // Tests: as a fresh process.
    static void ResetForTests() { started_ = false; }

protected:
    void OnCreate() override;

private:
    static inline bool started_ = false;
};
