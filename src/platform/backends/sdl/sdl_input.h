#pragma once
// Turns SDL's mouse, touch and key events into engine input (input.h). The engine's screen is the renderer's
// drawable in pixels with a bottom-left origin; mouse events come in window coordinates from the top-left,
// which differ from pixels on high-DPI screens, so they are scaled by drawable size / window size and flipped.
//   mouse     the left button is the primary pointer (down with a touch count of 1, up with 0); motion moves
//             it, held or not. Mouse events SDL makes up from touches (SDL_TOUCH_MOUSEID) are dropped, so a
//             touch is never seen twice.
//   touch     the first finger down (while none is) is the primary pointer; further fingers only change the
//             touch count, reported as a repeated down at the pointer's place (which the engine takes as no
//             new press). Lifting the primary finger ends the pointer; the others then only count down until all
//             are up. The first touch marks the device as a touch device.
//   keys      Escape and the Android back key are the back key (no auto-repeat); F11 asks for full screen.
//             Tab and Shift+Tab move the keyboard focus (no auto-repeat); return and keypad enter press the
//             focused control when no text field is being typed in (input.h).
//   text      SDL_TEXTINPUT is typed text (UTF-8); backspace (auto-repeat too, so holding it keeps deleting)
//             and return or keypad enter are the editing keys. SDL's text input is started when the engine
//             wants text (a focused field), which raises an on-screen keyboard where there is one, and stopped
//             again (lowering it) when it no longer does; on a desktop it stays on, so the first keystroke
//             after a field takes the focus is never lost. The state is brought in line on each event.
//   focus     losing the window's focus while the pointer is held releases it, so no press is left dangling.
//   background while the app is in the background pointer and key events are dropped, and the pointers held
//             when it left are forgotten (the engine releases them itself, input.h); a finger put down after
//             the app is back is a new press.
#include <SDL.h>

#include <vector>

#include "platform/engine/input.h"

namespace backends::sdl {

class SdlInput {
public:
    // Window size (event coordinates) and drawable size (engine pixels).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Feeds one event; true when it was pointer or key input (consumed).
    bool Handle(const SDL_Event& event, engine::Input& input);
    // The app went to the background (true) or came back.
    void SetBackground(bool background);
    // Whether F11 was pressed since the last call.
    bool TakeFullscreenToggle();
    // Starts or stops SDL's text input to match what the engine wants (Handle does this on each event).
    void SyncTextInput(const engine::Input& input);

    engine::Vector2 FromWindow(float x, float y) const;
    engine::Vector2 FromTouch(float normalizedX, float normalizedY) const;

private:
    void Release(engine::Input& input);

    float scaleX_ = 1, scaleY_ = 1;
    float pixelWidth_ = 1, pixelHeight_ = 1;
    bool mouseHeld_ = false;
    engine::Vector2 mouseAt_{};
    std::vector<SDL_FingerID> fingers_;
    SDL_FingerID primary_ = 0;
    bool primaryHeld_ = false;
    engine::Vector2 primaryAt_{};
    bool fullscreenToggle_ = false;
    bool background_ = false;
    bool textInputOn_ = false;
};

}  // namespace backends::sdl
