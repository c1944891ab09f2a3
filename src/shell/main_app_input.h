#pragma once
// The main scene's input handler: the back key is the quit gate of UserInput, unchanged.
//   TryQuitting      tucks the options tray away; during a rating it exits at once; otherwise a second call
//                    (its own flag set) exits, and the first opens the hold-to-confirm gate, whose completed
//                    hold runs the quit gate (OnEscapePress) once the gate has closed; either answer clears
//                    the flag
//   ExitApplication  sends the app to the background (the desktop minimises its window); when that fails the
//                    app quits instead
// Loaded pictures and clips are shared and go with their last user, so there is nothing to release on start.
#include "shell/user_input.h"

class MainAppInput : public UserInput {
public:
    // TryQuitting's own flag, apart from the quit gate's UserInput::isQuitting.
    bool isQuitting = false;

    void TryQuitting();
    void ExitApplication();
};
