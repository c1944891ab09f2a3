// The keys that work the focus, from the window and from a script to the engine's input.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/backends/script.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/engine/input.h"

using engine::Input;
using engine::Key;

namespace {

// Only the scancode, modifiers and repeat flag are filled in. The keycode is left alone, so the
// cases below describe keys by position on the keyboard.
SDL_Event KeyDown(SDL_Scancode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

struct KeyCase {
    const char* name;
    SDL_Event event;
    std::vector<Key> pressed;  // of Tab, ShiftTab, Enter
};

// Asks about the keys in a fixed order, Tab, ShiftTab, Enter, so an expected list with more than
// one key must use that order too.
std::vector<Key> FocusKeysDown(const Input& in) {
    std::vector<Key> down;
    for (Key k : {Key::Tab, Key::ShiftTab, Key::Enter})
        if (in.GetKeyDown(k)) down.push_back(k);
    return down;
}

}  // namespace

TEST(FocusKeys, TheWindowsKeysBecomeFocusPresses) {
    // Caps lock travels in the same modifier field as shift. Its case shows that a modifier being
    // set is not enough to turn Tab into ShiftTab.
    const std::vector<KeyCase> cases = {
        {"tab", KeyDown(SDL_SCANCODE_TAB), {Key::Tab}},
        {"left shift and tab", KeyDown(SDL_SCANCODE_TAB, KMOD_LSHIFT), {Key::ShiftTab}},
        {"right shift and tab", KeyDown(SDL_SCANCODE_TAB, KMOD_RSHIFT), {Key::ShiftTab}},
        {"tab with caps lock on", KeyDown(SDL_SCANCODE_TAB, KMOD_CAPS), {Key::Tab}},
        {"a held tab repeating", KeyDown(SDL_SCANCODE_TAB, KMOD_NONE, true), {}},
        {"return", KeyDown(SDL_SCANCODE_RETURN), {Key::Enter}},
        {"keypad enter", KeyDown(SDL_SCANCODE_KP_ENTER), {Key::Enter}},
        {"space is not ours", KeyDown(SDL_SCANCODE_SPACE), {}},
        {"escape stays the back key", KeyDown(SDL_SCANCODE_ESCAPE), {}},
    };
    // Fresh objects for each case, so that no press or modifier carries over to the next.
    for (const KeyCase& k : cases) {
        backends::sdl::SdlInput sdl;
        Input in;
        sdl.Handle(k.event, in);
        // A reported key can be read once BeginFrame has run. The second BeginFrame has nothing
        // new to bring in, so the press must be gone.
        in.BeginFrame();
        EXPECT_EQ(FocusKeysDown(in), k.pressed) << k.name;
        in.BeginFrame();
        EXPECT_TRUE(FocusKeysDown(in).empty()) << k.name << ": a press lasts one frame";
    }
}

TEST(FocusKeys, EnterIsAPressOnlyWhileNoFieldIsTypedIn) {
    Input in;
    in.ReportTextKey(engine::TextEdit::Kind::Enter);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Enter));
    // One reported enter shows up twice: as a key press and as an edit in the typed text.
    ASSERT_EQ(in.TextEdits().size(), 1u) << "still a typing step for whoever reads those";

    in.SetTextInputWanted(true);
    in.ReportTextKey(engine::TextEdit::Kind::Enter);
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::Enter)) << "a field being typed in keeps its enter";
    // Still 1 and not 2: the edit of the frame before has been dropped, and this enter is kept as
    // typing although it is no key press.
    EXPECT_EQ(in.TextEdits().size(), 1u);
}

TEST(FocusKeys, TakingAKeyLeavesItForNobodyElseAndTakesItsEnterEditToo) {
    // All three reports land in the same frame, so there are two edits, the "a" and the enter,
    // until the enter is consumed. Taking Tab first must not disturb either.
    Input in;
    in.ReportKey(Key::Tab);
    in.ReportText("a");
    in.ReportTextKey(engine::TextEdit::Kind::Enter);
    in.BeginFrame();
    EXPECT_TRUE(in.ConsumeKeyDown(Key::Tab));
    EXPECT_FALSE(in.GetKeyDown(Key::Tab));
    EXPECT_FALSE(in.ConsumeKeyDown(Key::Tab)) << "once only";
    EXPECT_TRUE(in.ConsumeKeyDown(Key::Enter));
    ASSERT_EQ(in.TextEdits().size(), 1u) << "the typed text stays, the enter goes";
    EXPECT_EQ(in.TextEdits()[0].text, "a");
    EXPECT_FALSE(in.ConsumeKeyDown(Key::ShiftTab)) << "nothing to take";
}

TEST(FocusKeys, ScriptsNameTabAndShiftTab) {
    std::vector<backends::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(backends::ParseScript("key tab\nkey shift-tab\nkey enter\n", commands, error)) << error;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].text, "tab");
    EXPECT_EQ(commands[1].text, "shift-tab");
    // Names are matched with their case and their hyphen: a capital, a space or a plus sign makes
    // the line an error.
    for (const char* bad : {"key Tab\n", "key shift tab\n", "key shift+tab\n"})
        EXPECT_FALSE(backends::ParseScript(bad, commands, error)) << bad;
}
