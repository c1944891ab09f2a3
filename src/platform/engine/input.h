#pragma once
// Pointer and back-key input as the frame sees it. A backend (window or script) reports raw events between
// frames; the input stage of each frame latches them: "down this frame" / "up this frame" are true for exactly
// one frame, "held" is the state at the end of the events, and the position is the last one reported.
// A press and its release reported before the same frame (a quick tap) are both latched in that frame: down and
// up are then both true and held is false. A press that follows a release in one frame is kept for the next
// frame, so when both are true the press always came first.
// While the app is in the background (SetBackground) it gets no input, as a paused phone app gets none: events
// waiting for a frame are dropped, reports are ignored, and a press held when the app left is released in the
// first frame back.
// Positions are screen pixels with the origin at the bottom-left corner and y up (the engine convention);
// backends whose windows count from the top convert (see ScreenFromTopLeft).
//
// Keys: ReportKey is a press seen for one frame (GetKeyDown), never held. A key reported down and up
// (ReportKeyDown / ReportKeyUp) latches as the pointer does: down and up are true for one frame, held (GetKey) is
// the state at the end of the events; a press and its release before one frame are both seen in it with held
// false; a press after its release in one frame waits for the next. Key repeat is the backend's to drop. Keys
// held when the app leaves for the background are released in the first frame back.
//
// Text input (for a focused text field, input_field.h): typed text arrives as UTF-8 (ReportText) and the
// editing keys backspace and enter (ReportTextKey); each frame lists them in the order reported (TextEdits).
// Reported text is cleaned on the way in: a byte that does not begin or continue a well-formed UTF-8 character
// and every control character are dropped, so a field never holds a broken or invisible character. Whoever
// shows a text field says so (SetTextInputWanted), so that a backend can raise its on-screen keyboard.
//
// The enter key is reported once, as a text key. It is always a TextEdit; when no text field wanted text at the
// start of the frame it is also the press Key::Enter, so a field being typed in keeps its enter to itself.
// Whoever acts on Key::Enter takes it (ConsumeKeyDown), which also takes this frame's enter TextEdits away: a
// field that the same enter gives the focus to does not also read it as its submit.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

// Keys the app listens to besides the pointer; the back key keeps its own calls. A press is true for the one
// frame that latches it; the tracing keys are also held (GetKey) until released.
enum class Key {
    Left,
    Right,
    // Keyboard focus (focus_navigator.h): Tab and Shift+Tab move it, Enter presses the focused control.
    Tab,
    ShiftTab,
    Enter,
    // Held to trace without a pointer (keyboard_tracer.h), with Left and Right.
    Up,
    Down,
    Space,
};

// One step of typing, as a frame sees it.
struct TextEdit {
    enum class Kind { Text, Backspace, Enter };
    Kind kind = Kind::Text;
    std::string text;  // Kind::Text: well-formed UTF-8, no control characters, never empty
};

class Input {
public:
    // Backend side.
    void ReportPointerDown(Vector2 screen, int touchCount = 1);
    void ReportPointerMove(Vector2 screen);
    void ReportPointerUp(Vector2 screen, int touchCount = 0);
    void ReportBackKey();
    void ReportKey(Key key);
    void ReportKeyDown(Key key);
    void ReportKeyUp(Key key);
    // Every key held at this point of the events goes up (the window lost the keyboard).
    void ReportAllKeysUp();
    void ReportText(std::string_view utf8);
    void ReportTextKey(TextEdit::Kind key);  // Backspace or Enter
    void SetTouchDevice(bool touch) { touchDevice_ = touch; }
    static Vector2 ScreenFromTopLeft(Vector2 topLeft, float screenHeight) { return {topLeft.x, screenHeight - topLeft.y}; }

    // The engine calls this when the app goes to the background and comes back.
    void SetBackground(bool background);
    bool InBackground() const { return background_; }

    // Frame side: the engine calls this at the start of each frame.
    void BeginFrame();

    bool GetPointerDown() const { return downThisFrame_; }
    bool GetPointerUp() const { return upThisFrame_; }
    bool GetPointer() const { return held_; }
    Vector2 PointerPosition() const { return position_; }
    Vector2 PointerDelta() const { return position_ - lastFramePosition_; }
    int TouchCount() const { return touchCount_; }
    bool IsTouchDevice() const { return touchDevice_; }
    bool GetBackKeyDown() const { return backThisFrame_; }
    // Takes this frame's back key for one listener: GetBackKeyDown() is false for the rest of the frame.
    // Something drawn over the app (a full-screen advert) calls it from a service's input stage, before any
    // OnFrame reads the key, so the app's own back handlers do not also act on it. Whether there was one.
    bool ConsumeBackKey() {
        bool was = backThisFrame_;
        backThisFrame_ = false;
        return was;
    }
    // Held keys: down from their press to their release (ReportKeyDown / ReportKeyUp).
    bool GetKey(Key key) const { return (keysHeld_ >> static_cast<unsigned>(key)) & 1u; }
    bool GetKeyUp(Key key) const { return (keysUpThisFrame_ >> static_cast<unsigned>(key)) & 1u; }

    bool GetKeyDown(Key key) const { return (keysThisFrame_ >> static_cast<unsigned>(key)) & 1u; }
    // Takes this frame's press of `key` for one listener, as ConsumeBackKey does; whether there was one.
    bool ConsumeKeyDown(Key key);
    const std::vector<TextEdit>& TextEdits() const { return textThisFrame_; }

    // Set by a focused text field, cleared when it lets go; read by backends.
    void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
    bool TextInputWanted() const { return textInputWanted_; }

    // Keeps the well-formed UTF-8 characters of `bytes` that are not control characters, in order.
    static std::string CleanText(std::string_view bytes);

private:
    struct Pending {
        enum Kind { Down, Move, Up, Back, KeyPress, KeyDown, KeyUp, AllKeysUp, Typed } kind;
        Vector2 position;
        int touches;
        Key key = Key::Left;
        TextEdit edit{};
    };
    void Queue(const Pending& event);
    static unsigned Bit(Key key) { return 1u << static_cast<unsigned>(key); }

    std::vector<Pending> pending_;
    bool downThisFrame_ = false, upThisFrame_ = false, held_ = false, backThisFrame_ = false;
    bool touchDevice_ = false;
    bool background_ = false;
    unsigned keysThisFrame_ = 0;
    unsigned keysUpThisFrame_ = 0, keysHeld_ = 0;
    std::vector<TextEdit> textThisFrame_;
    bool textInputWanted_ = false;
    Vector2 position_{}, lastFramePosition_{};
    int touchCount_ = 0;
};

}  // namespace engine
