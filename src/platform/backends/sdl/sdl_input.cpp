/*
 * Translates SDL events into reports on an engine::Input, merging mouse and touch into a single
 * pointer. Handle() first brings text input in line, then drops pointer and key events while in
 * the background, and otherwise dispatches on the event type. mouseHeld_ and primaryHeld_ record
 * which source holds the pointer, and a press by one is not reported as a new press while the
 * other holds it. SetSizes() has to follow each change of window or drawable size, since both
 * position conversions use what it stored.
 */
#include "platform/backends/sdl/sdl_input.h"

#include <algorithm>
#include <optional>

namespace backends::sdl {
namespace {

// The keys the app reads as held (the arrows step shapes and, with Space, trace without a pointer).
std::optional<engine::Key> HeldKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT: return engine::Key::Left;
        case SDL_SCANCODE_RIGHT: return engine::Key::Right;
        case SDL_SCANCODE_UP: return engine::Key::Up;
        case SDL_SCANCODE_DOWN: return engine::Key::Down;
        case SDL_SCANCODE_SPACE: return engine::Key::Space;
        default: return std::nullopt;
    }
}

}  // namespace

// Sizes below 1 count as 1, which keeps the divisions defined when a window reports zero. A window
// 1280 wide with a drawable of 2560 gives scaleX_ 2, so a mouse x of 100 becomes pixel 200.
void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    pixelWidth_ = static_cast<float>(std::max(1, pixelWidth));
    pixelHeight_ = static_cast<float>(std::max(1, pixelHeight));
    scaleX_ = pixelWidth_ / static_cast<float>(std::max(1, windowWidth));
    scaleY_ = pixelHeight_ / static_cast<float>(std::max(1, windowHeight));
}

engine::Vector2 SdlInput::FromWindow(float x, float y) const {
    return engine::Input::ScreenFromTopLeft({x * scaleX_, y * scaleY_}, pixelHeight_);
}

// SDL gives touch positions as fractions of the window, so the drawable size alone scales them:
// 0.25 on a width of 2560 is pixel 640.
engine::Vector2 SdlInput::FromTouch(float normalizedX, float normalizedY) const {
    return engine::Input::ScreenFromTopLeft({normalizedX * pixelWidth_, normalizedY * pixelHeight_}, pixelHeight_);
}

// Reading clears the flag, so several presses between two calls count as one toggle.
bool SdlInput::TakeFullscreenToggle() {
    bool t = fullscreenToggle_;
    fullscreenToggle_ = false;
    return t;
}

void SdlInput::SetBackground(bool background) {
    background_ = background;
    // The engine itself ends a press held when the app left; what the fingers did meanwhile is not ours.
    if (background) {
        mouseHeld_ = primaryHeld_ = false;
        fingers_.clear();
    }
}

// No event supplies a position here, so the pointer goes up where it was last seen. With fingers_
// emptied, a finger still on the glass cannot move the pointer, and its later lift finds no entry
// to remove.
void SdlInput::Release(engine::Input& input) {
    if (mouseHeld_) input.ReportPointerUp(mouseAt_, 0);
    if (primaryHeld_) input.ReportPointerUp(primaryAt_, 0);
    mouseHeld_ = primaryHeld_ = false;
    fingers_.clear();
}

void SdlInput::SyncTextInput(const engine::Input& input) {
    const bool wanted = input.TextInputWanted() && !background_;
    // textInputOn_ holds the last wanted state, not SDL's own: on a desktop it turns false while
    // SDL's text input keeps running, and the next focused field simply calls start again.
    if (wanted == textInputOn_) return;
    textInputOn_ = wanted;
    if (wanted)
        SDL_StartTextInput();
    else if (SDL_HasScreenKeyboardSupport())
        SDL_StopTextInput();  // lowers the on-screen keyboard; a desktop keeps it on so no keystroke is lost
}

bool SdlInput::Handle(const SDL_Event& e, engine::Input& input) {
    SyncTextInput(input);
    if (background_) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
            case SDL_TEXTEDITING: return true;  // dropped
            default: return false;
        }
    }
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            engine::Vector2 p = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouseAt_ = p;
            // While a finger holds the pointer the press goes unreported and mouseHeld_ stays
            // false, so the matching button-up is not reported either.
            if (e.type == SDL_MOUSEBUTTONDOWN && !primaryHeld_) {
                input.ReportPointerDown(p, 1);
                mouseHeld_ = true;
            } else if (e.type == SDL_MOUSEBUTTONUP && mouseHeld_) {
                input.ReportPointerUp(p, 0);
                mouseHeld_ = false;
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            mouseAt_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // mouseAt_ is updated even while a finger holds the pointer; only the report is held
            // back.
            if (!primaryHeld_) input.ReportPointerMove(mouseAt_);
            return true;
        case SDL_FINGERDOWN: {
            input.SetTouchDevice(true);
            fingers_.push_back(e.tfinger.fingerId);
            int count = static_cast<int>(fingers_.size());
            // The count includes the finger just added. If the primary finger lifts while a second
            // stays down, a new finger makes the count 2 and does not become primary. A first
            // finger that lands while the mouse button is held is counted but not reported.
            if (count == 1 && !primaryHeld_ && !mouseHeld_) {
                primary_ = e.tfinger.fingerId;
                primaryHeld_ = true;
                primaryAt_ = FromTouch(e.tfinger.x, e.tfinger.y);
                input.ReportPointerDown(primaryAt_, count);
            } else if (primaryHeld_) {
                input.ReportPointerDown(primaryAt_, count);
            }
            return true;
        }
        case SDL_FINGERMOTION:
            if (primaryHeld_ && e.tfinger.fingerId == primary_) {
                primaryAt_ = FromTouch(e.tfinger.x, e.tfinger.y);
                input.ReportPointerMove(primaryAt_);
            }
            return true;
        case SDL_FINGERUP: {
            // The finger is removed before counting, so the engine gets the number still down.
            // With two down, lifting the primary reports an up with 1, and lifting the other then
            // reports 0.
            auto it = std::find(fingers_.begin(), fingers_.end(), e.tfinger.fingerId);
            if (it != fingers_.end()) fingers_.erase(it);
            int count = static_cast<int>(fingers_.size());
            if (primaryHeld_ && e.tfinger.fingerId == primary_) {
                primaryAt_ = FromTouch(e.tfinger.x, e.tfinger.y);
                input.ReportPointerUp(primaryAt_, count);
                primaryHeld_ = false;
            } else if (primaryHeld_) {
                input.ReportPointerDown(primaryAt_, count);
            } else {
                input.ReportPointerUp(primaryAt_, count);  // no pointer: only the count changes
            }
            return true;
        }
        case SDL_TEXTINPUT: input.ReportText(e.text.text); return true;
        case SDL_TEXTEDITING: return true;  // a composition under way; its result comes as SDL_TEXTINPUT
        case SDL_KEYDOWN:
            if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
                input.ReportTextKey(engine::TextEdit::Kind::Backspace);
                return true;
            }
            // Backspace is handled above this line so that its repeats get through; for the keys
            // below, a repeat is consumed without a report.
            if (e.key.repeat) return true;
            if (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) {
                input.ReportTextKey(engine::TextEdit::Kind::Enter);
                return true;
            }
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                input.ReportBackKey();
            else if (e.key.keysym.scancode == SDL_SCANCODE_F11)
                fullscreenToggle_ = true;
            else if (e.key.keysym.scancode == SDL_SCANCODE_TAB)
                input.ReportKey((e.key.keysym.mod & KMOD_SHIFT) ? engine::Key::ShiftTab : engine::Key::Tab);
            else if (const std::optional<engine::Key> key = HeldKey(e.key.keysym.scancode))
                input.ReportKeyDown(*key);
            return true;
        case SDL_KEYUP:
            // Only the keys that HeldKey() knows were reported as down, so only they need an up;
            // other releases are consumed silently.
            if (const std::optional<engine::Key> key = HeldKey(e.key.keysym.scancode)) input.ReportKeyUp(*key);
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Release(input);
                // Their key-ups go to another window.
                input.ReportAllKeysUp();
            }
            // Returned as not consumed even after a focus loss was acted on, so the caller can
            // still handle window events itself.
            return false;
        default: return false;
    }
}

}  // namespace backends::sdl
