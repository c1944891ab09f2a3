#pragma once
// The headless runner's input script: one command a line, '#' starts a comment, times in seconds of engine
// time, coordinates in screen pixels counted from the top-left corner (as in a screenshot).
//   wait S | down X Y | move X Y | up | drag X1 Y1 X2 Y2 S | tap NAME | key back|left|right|backspace|enter
//   key tab | key shift-tab   move the keyboard focus; key enter presses the focused control
//   type TEXT | trace [S]
//   key up|down|space    like left and right: a press and its release in one frame
//   key hold NAME | key release NAME   one of the two, a frame each: left, right, up, down, space
//   pause | resume | quit | net on | net off | screenshot FILE.png | dump FILE.json
//   push KEY=VALUE ...   one data message for the local push client, its entries in the order written. A KEY
//                        is letters, digits, '_', '.' and '-'; a VALUE is one word, or "in double quotes" to
//                        hold spaces and '#' (\" and \\ inside stand for " and \). Keys may not repeat; a
//                        value may be empty ("" or nothing after '=').
// The whole script is checked before anything runs, so a typo never leaves a half-run scenario. Numbers are
// plain decimals (plain_number.h); times (wait, drag, trace) lie within 0..MAX_SCRIPT_SECONDS, coordinates
// within +-MAX_SCRIPT_COORDINATE, so every command ends in a bounded number of frames.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/input.h"

namespace backends {

constexpr double MAX_SCRIPT_SECONDS = 3600;
constexpr double MAX_SCRIPT_COORDINATE = 100000;

struct ScriptCommand {
    enum class Kind {
        Wait, Down, Move, Up, Drag, Tap, Key, Type, Trace, Pause, Resume, Quit, Net, Screenshot, Dump, Push
    };
    Kind kind;
    std::vector<double> numbers;  // wait: S; down/move: X Y; drag: X1 Y1 X2 Y2 S; trace: S
    std::string text;             // tap: NAME; type: TEXT; screenshot/dump: FILE; net: "on"/"off"; key: its name
    int line = 0;
    std::vector<std::pair<std::string, std::string>> entries;  // push: KEY, VALUE in the order written
    // key: a press and its release at once, or `key hold` / `key release`.
    enum class KeyAction { Press, Hold, Release };
    KeyAction keyAction = KeyAction::Press;
};

// The keys `key hold` and `key release` take (and `key NAME` presses), by their script names, in the order the
// script's messages list them.
struct HeldKeyName {
    const char* name;
    engine::Key key;
};
inline constexpr HeldKeyName HELD_KEYS[] = {{"left", engine::Key::Left},
                                            {"right", engine::Key::Right},
                                            {"up", engine::Key::Up},
                                            {"down", engine::Key::Down},
                                            {"space", engine::Key::Space}};

// Parses `source`; on the first bad line returns false with "LINE: reason" in `error`.
bool ParseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace backends
