/*
 * Feeds hand-built SDL events to the SDL input translator and checks what the engine's input
 * object reports afterwards. Events go through Handle first; BeginFrame then publishes what has
 * gathered as one frame's state, so each expectation is read after that call. SetSizes has to come
 * before pointer events whose positions are checked, because window coordinates are scaled to
 * pixels and flipped to a bottom-left origin. Focus loss and the background state are covered too,
 * since both must end a press whose release may arrive late or not at all.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/backends/sdl/sdl_input.h"
#include "platform/engine/input.h"

using backends::sdl::SdlInput;

namespace {

// A window of 640x400 drawn on 1280x800 pixels, as on a high-DPI screen.
constexpr int WINDOW_W = 640, WINDOW_H = 400, PIXELS_W = 1280, PIXELS_H = 800;

// SDL_Event is a union, so just the member that belongs to the type is filled; for a motion event
// the button argument is ignored. Passing SDL_TOUCH_MOUSEID as which marks a mouse event that SDL
// made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Finger coordinates are fractions of the window from its top-left corner, not window units. With
// 1280x800 pixels, (0.5, 0.25) comes out as x = 640 and y = 800 - 200 = 600.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Key-down and key-up share the same union member, so changing the type is enough; the repeat flag
// stays 0.
SDL_Event KeyUp(SDL_Scancode code) {
    SDL_Event e = Key(code);
    e.type = SDL_KEYUP;
    return e;
}

// The state expected after one BeginFrame. down and up are edges, held is the level: a press and
// release inside one poll give down and up both true with held false.
struct Frame {
    bool down, up, held;
    float x, y;  // engine pixels, bottom-left origin
    int touches;
};

// expected needs one entry for each entry of frames, as both are read with the same index. An
// empty inner vector is a frame without events, which shows that edges do not last.
struct InputCase {
    const char* name;
    std::vector<std::vector<SDL_Event>> frames;  // events before each frame
    std::vector<Frame> expected;
    bool touchDevice;
};

TEST(SdlInput, EventsBecomeEnginePointerInPixelsFromTheBottomLeft) {
    // Window units double on the way to pixels: (100, 50) becomes (200, 100) from the top, so y =
    // 800 - 100 = 700. In the two-finger case the second finger does not take over when the first
    // lifts, so its own lift later gives no second up. The right button leaves even the position
    // at 0, 0.
    const InputCase cases[] = {
        {"mouse press and release, scaled to pixels and flipped",
         {{Mouse(SDL_MOUSEBUTTONDOWN, 100, 50)}, {Mouse(SDL_MOUSEMOTION, 110, 60)}, {Mouse(SDL_MOUSEBUTTONUP, 120, 70)}},
         {{true, false, true, 200, 700, 1}, {false, false, true, 220, 680, 1}, {false, true, false, 240, 660, 0}},
         false},
        {"mouse events made from touches are dropped; the touch counts once",
         {{Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Mouse(SDL_MOUSEBUTTONDOWN, 320, 100, SDL_TOUCH_MOUSEID)},
          {Mouse(SDL_MOUSEBUTTONUP, 320, 100, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)}},
         {{true, false, true, 640, 600, 1}, {false, true, false, 640, 400, 0}},
         true},
        {"a second finger changes the count, not the pointer; lifting the first ends it",
         {{Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f)},
          {Finger(SDL_FINGERDOWN, 2, 0.75f, 0.5f), Finger(SDL_FINGERMOTION, 2, 0.8f, 0.5f)},
          {Finger(SDL_FINGERMOTION, 1, 0.3f, 0.5f)},
          {Finger(SDL_FINGERUP, 1, 0.3f, 0.5f)},
          {Finger(SDL_FINGERUP, 2, 0.8f, 0.5f)}},
         {{true, false, true, 320, 400, 1},
          {false, false, true, 320, 400, 2},
          {false, false, true, 384, 400, 2},
          {false, true, false, 384, 400, 1},
          {false, false, false, 384, 400, 0}},
         true},
        {"a touchpad tap: press and release in one poll are one frame's down and up",
         {{Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), Mouse(SDL_MOUSEBUTTONUP, 100, 50)}, {}},
         {{true, true, false, 200, 700, 0}, {false, false, false, 200, 700, 0}},
         false},
        {"a quick finger tap in one poll",
         {{Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)}},
         {{true, true, false, 640, 400, 0}},
         true},
        {"right button does nothing",
         {{Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, 0, SDL_BUTTON_RIGHT)}},
         {{false, false, false, 0, 0, 0}},
         false},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Translator and input are new for each case, so no finger, position or touch-device flag
        // carries over from the case before.
        SdlInput translator;
        translator.SetSizes(WINDOW_W, WINDOW_H, PIXELS_W, PIXELS_H);
        engine::Input input;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            // All events of the poll go in before the one BeginFrame. A BeginFrame between them
            // would split a quick tap's down and up over two frames.
            for (const SDL_Event& e : c.frames[f]) translator.Handle(e, input);
            input.BeginFrame();
            const Frame& x = c.expected[f];
            SCOPED_TRACE("frame " + std::to_string(f));
            EXPECT_EQ(input.GetPointerDown(), x.down);
            EXPECT_EQ(input.GetPointerUp(), x.up);
            EXPECT_EQ(input.GetPointer(), x.held);
            EXPECT_FLOAT_EQ(input.PointerPosition().x, x.x);
            EXPECT_FLOAT_EQ(input.PointerPosition().y, x.y);
            EXPECT_EQ(input.TouchCount(), x.touches);
        }
        EXPECT_EQ(input.IsTouchDevice(), c.touchDevice);
    }
}

TEST(SdlInput, EscapeAndAndroidBackAreTheBackKeyAndF11AsksForFullScreen) {
    SdlInput translator;
    engine::Input input;
    // Both codes run through the same translator and input with no key-up between them, so the
    // second code has to register although the first was never released.
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        translator.Handle(Key(code), input);
        input.BeginFrame();
        EXPECT_TRUE(input.GetBackKeyDown());
        translator.Handle(Key(code, true), input);  // auto-repeat
        input.BeginFrame();
        EXPECT_FALSE(input.GetBackKeyDown());
    }
    // The toggle is read from the translator, not from the input, so no BeginFrame is needed.
    // Taking it also clears it: one F11 press answers true once, and the Escape and back presses
    // before it must not have set it.
    EXPECT_FALSE(translator.TakeFullscreenToggle());
    translator.Handle(Key(SDL_SCANCODE_F11), input);
    EXPECT_TRUE(translator.TakeFullscreenToggle());
    EXPECT_FALSE(translator.TakeFullscreenToggle());
}

TEST(SdlInput, ArrowKeysReachTheEngineForOneFrame) {
    SdlInput translator;
    engine::Input input;
    translator.Handle(Key(SDL_SCANCODE_RIGHT), input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Right));
    EXPECT_FALSE(input.GetKeyDown(engine::Key::Left));
    EXPECT_FALSE(input.GetBackKeyDown());
    // No event comes before this frame, and the Right key is still down, yet GetKeyDown must turn
    // false: it reports the press, not the holding.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(engine::Key::Right));
    translator.Handle(Key(SDL_SCANCODE_LEFT), input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Left));
}

TEST(SdlInput, InTheBackgroundPointerAndKeysAreDroppedAndAFingerAfterwardsIsANewPress) {
    SdlInput translator;
    translator.SetSizes(WINDOW_W, WINDOW_H, PIXELS_W, PIXELS_H);
    engine::Input input;
    translator.Handle(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), input);
    input.BeginFrame();
    ASSERT_TRUE(input.GetPointer());
    // Both objects have to be told, on leaving and on returning: the translator to drop events and
    // forget its fingers, the input to end the press it holds.
    translator.SetBackground(true);
    input.SetBackground(true);
    // The first finger's lift happens while another app has the screen: it never reaches us.
    for (const SDL_Event& e : {Key(SDL_SCANCODE_LEFT), Key(SDL_SCANCODE_ESCAPE), Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)})
        EXPECT_TRUE(translator.Handle(e, input)) << "consumed";
    translator.SetBackground(false);
    input.SetBackground(false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerUp()) << "the press held when the app left ends";
    EXPECT_FALSE(input.GetKeyDown(engine::Key::Left));
    EXPECT_FALSE(input.GetBackKeyDown());
    // The first finger was forgotten, so this one is the pointer, where it touches, not a second finger.
    translator.Handle(Finger(SDL_FINGERDOWN, 2, 0.75f, 0.25f), input);
    // Had finger 1 still been remembered, this touch would count as a second finger: no down edge,
    // a count of 2 and the old position. As a new pointer it lands at 0.75 * 1280 = 960 and 800 -
    // 0.25 * 800 = 600.
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 960);
    EXPECT_FLOAT_EQ(input.PointerPosition().y, 600);
}

TEST(SdlInput, LosingFocusReleasesAHeldPointer) {
    SdlInput translator;
    // Window and pixel sizes are equal here, so the scale is 1; this test looks at press state,
    // not at positions.
    translator.SetSizes(WINDOW_W, WINDOW_H, WINDOW_W, WINDOW_H);
    engine::Input input;
    translator.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), input);
    input.BeginFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    translator.Handle(focus, input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
    // The button's release arriving later is no second release.
    translator.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10), input);
    input.BeginFrame();
    EXPECT_FALSE(input.GetPointerUp());
}

// Keyboard tracing holds these keys: each is down from its key-down to its key-up, and auto-repeat in between is
// no new press.
TEST(SdlInput, ArrowsAndSpaceAreHeldUntilTheirKeyUpAndRepeatIsNoNewPress) {
    // Each engine key is paired with the scancode that must produce it. Space stands beside the
    // arrows because it is held and released by the same rules.
    const struct {
        SDL_Scancode code;
        engine::Key key;
    } keys[] = {{SDL_SCANCODE_LEFT, engine::Key::Left},
                {SDL_SCANCODE_RIGHT, engine::Key::Right},
                {SDL_SCANCODE_UP, engine::Key::Up},
                {SDL_SCANCODE_DOWN, engine::Key::Down},
                {SDL_SCANCODE_SPACE, engine::Key::Space}};
    for (const auto& k : keys) {
        SCOPED_TRACE(SDL_GetScancodeName(k.code));
        SdlInput translator;
        engine::Input input;
        EXPECT_TRUE(translator.Handle(Key(k.code), input));
        input.BeginFrame();
        EXPECT_TRUE(input.GetKeyDown(k.key));
        EXPECT_TRUE(input.GetKey(k.key));
        // A repeat is another key-down event with the flag set. It must leave GetKey true without
        // raising GetKeyDown again, or one long press would count as many.
        translator.Handle(Key(k.code, true), input);
        input.BeginFrame();
        EXPECT_FALSE(input.GetKeyDown(k.key)) << "auto-repeat";
        EXPECT_TRUE(input.GetKey(k.key));
        EXPECT_TRUE(translator.Handle(KeyUp(k.code), input));
        input.BeginFrame();
        EXPECT_TRUE(input.GetKeyUp(k.key));
        EXPECT_FALSE(input.GetKey(k.key));
        EXPECT_FALSE(input.GetBackKeyDown());
    }
}

TEST(SdlInput, LosingFocusReleasesHeldKeys) {
    SdlInput translator;
    engine::Input input;
    // Two keys go down so that the focus loss is seen to release each held key, not just the
    // latest. No key-up is sent: the up edges below come from the focus event alone.
    translator.Handle(Key(SDL_SCANCODE_SPACE), input);
    translator.Handle(Key(SDL_SCANCODE_DOWN), input);
    input.BeginFrame();
    ASSERT_TRUE(input.GetKey(engine::Key::Space));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    translator.Handle(focus, input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(engine::Key::Space));
    EXPECT_TRUE(input.GetKeyUp(engine::Key::Down));
    EXPECT_FALSE(input.GetKey(engine::Key::Space));
    EXPECT_FALSE(input.GetKey(engine::Key::Down));
}

}  // namespace
