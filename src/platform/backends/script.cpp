/*
 * Turns the script text into a list of checked commands, without running any of them. ParseScript
 * reads line by line: a `push` line goes whole to its own quote-aware scanner, while other lines
 * lose their comment, are split into words and are matched on the first word. Each command carries
 * its line number so that a failure at run time can still name it. The first bad line ends the
 * parse, and commands from the lines before it remain in the output, so a caller must drop them
 * when the result is false.
 */
#include "platform/backends/script.h"

#include <iterator>
#include <sstream>

#include "platform/backends/plain_number.h"
#include "platform/engine/input.h"
#include "platform/engine/trace.h"

namespace backends {
namespace {

using engine::Trace;

// Plain ASCII ranges, so the locale plays no part and the bytes of a multi-byte UTF-8 letter are
// refused.
bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

// The words after "push": KEY=VALUE pairs, a value bare or in double quotes; an unquoted '#' ends the line.
bool ParsePush(const std::string& rest, std::vector<std::pair<std::string, std::string>>& out, std::string& why) {
    // `i` only moves forward, and each turn of the loop reads one entry. For ` a=1 b="x y" # note`
    // the result is (a, 1) and (b, x y). `out` may already hold entries when a later one is
    // refused.
    size_t i = 0;
    const size_t n = rest.size();
    // The carriage return counts as blank, so a line ending in CRLF does not add one to a bare
    // last value.
    auto blank = [&](size_t k) { return rest[k] == ' ' || rest[k] == '\t' || rest[k] == '\r'; };
    for (;;) {
        while (i < n && blank(i)) ++i;
        if (i == n || rest[i] == '#') break;
        const size_t start = i;
        while (i < n && IsKeyChar(rest[i])) ++i;
        std::string key = rest.substr(start, i - start);
        if (i == n || rest[i] != '=') {
            // Only the message depends on this wider word, which runs to the next blank. "a*b=1"
            // stops at '*' but does hold a '=', so the character is blamed; "abc" has none, so the
            // form is.
            size_t end = i;
            while (end < n && !blank(end)) ++end;
            const std::string word = rest.substr(start, end - start);
            why = key.empty() || word.find('=') == std::string::npos
                      ? Trace::Quoted(word) + " is not KEY=VALUE (a key is letters, digits, '_', '.' and '-')"
                      : Trace::Quoted(word) + " has a character a key cannot hold before '='";
            return false;
        }
        if (key.empty()) {
            why = "an entry has no key before '='";
            return false;
        }
        ++i;  // '='
        std::string value;
        if (i < n && rest[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = rest[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n && (rest[i] == '"' || rest[i] == '\\')) {
                    value += rest[i++];
                    continue;
                }
                value += c;
            }
            if (!closed) {
                why = "the value of " + key + " has no closing '\"'";
                return false;
            }
            // A closing quote must be followed by a blank, a '#' or the end: k="a"#x is the value
            // a and a comment, while k="a"b is refused rather than joined.
            if (i < n && !blank(i) && rest[i] != '#') {
                why = "the value of " + key + " goes on after its closing '\"'";
                return false;
            }
        } else {
            // This loop may run zero times, which is how `k=` gets its empty value.
            while (i < n && !blank(i) && rest[i] != '#') {
                if (rest[i] == '"') {
                    why = "the value of " + key + " has a '\"' inside; quote the whole value";
                    return false;
                }
                value += rest[i++];
            }
        }
        // CleanText is used as a test: if it would alter the value, the line is refused instead of
        // sending something other than what was written.
        if (engine::Input::CleanText(value) != value) {
            why = "the value of " + key + " is not well-formed UTF-8 or has control characters";
            return false;
        }
        for (const auto& entry : out)
            if (entry.first == key) {
                why = "the key " + key + " comes twice";
                return false;
            }
        // The moves come last because the messages above still need `key`.
        out.emplace_back(std::move(key), std::move(value));
    }
    // Reached by a bare `push` and by one followed only by a comment.
    if (out.empty()) {
        why = "push needs at least one KEY=VALUE";
        return false;
    }
    return true;
}

// Reads the same table as HeldKeyList and the runner's HeldKey, so what is accepted, what the
// messages list and what gets pressed stay in step.
bool IsHeldKey(const std::string& word) {
    for (const HeldKeyName& k : HELD_KEYS)
        if (word == k.name) return true;
    return false;
}

// "left", "right", ... "space" (the last joined by `last`).
std::string HeldKeyList(const std::string& between = ", ", const std::string& last = " or ") {
    std::string out;
    const size_t n = std::size(HELD_KEYS);
    for (size_t i = 0; i < n; ++i)
        out += (i == 0 ? "" : i + 1 == n ? last : between) + Trace::Quoted(HELD_KEYS[i].name);
    return out;
}

// std::to_string would print 3600 as 3600.000000; a stream drops the zeros. It keeps six
// significant digits, enough for 100000, but a limit of 1000000 would read 1e+06.
std::string Plain(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

bool ParseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error) {
    using Kind = ScriptCommand::Kind;
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNo;
        // A push value may hold '#' in quotes, so its line is read before comments are cut.
        if (const size_t first = raw.find_first_not_of(" \t"); first != std::string::npos &&
                                                               raw.compare(first, 4, "push") == 0 &&
                                                               (raw.size() == first + 4 || raw[first + 4] == ' ' ||
                                                                raw[first + 4] == '\t' || raw[first + 4] == '\r')) {
            // Filled by position: kind, numbers, text, line, entries. Reordering those fields in
            // ScriptCommand would break this and the one further down.
            ScriptCommand cmd{ScriptCommand::Kind::Push, {}, {}, lineNo, {}};
            std::string why;
            if (!ParsePush(raw.substr(first + 4), cmd.entries, why)) {
                error = "line " + std::to_string(lineNo) + ": push: " + why;
                return false;
            }
            out.push_back(std::move(cmd));
            continue;
        }
        // The cut applies to every verb but `push`, so `type a#b` types just "a" and an object
        // whose name holds a '#' cannot be tapped.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;

        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        // Wait is only a starting value; each branch below sets its own kind.
        ScriptCommand cmd{Kind::Wait, {}, {}, lineNo, {}};
        const std::string& verb = w[0];
        // Reads exactly `count` numbers after the verb: coordinates, then a time when `timeLast`.
        auto numbers = [&](size_t count, bool timeLast) {
            if (w.size() != count + 1)
                return fail(verb + " takes " + std::to_string(count) + " number" + (count == 1 ? "" : "s"));
            for (size_t i = 1; i <= count; ++i) {
                double v = 0;
                // The range is far wider than any limit so that a number merely over the limit
                // gets the clearer message below: `wait 5000` parses here and is then told it is
                // longer than 3600 s.
                if (!ParsePlainNumber(w[i], -1e308, 1e308, v))
                    return fail(verb + ": " + Trace::Quoted(w[i]) +
                                (IsPlainNumber(w[i], true) ? " is out of range" : " is not a number"));
                // In `drag 0 0 10 10 2` only the fifth number is a time. Coordinates may be
                // negative, down to the same distance as upwards.
                const bool time = timeLast && i == count;
                if (time && v < 0) return fail(verb + ": a time cannot be negative");
                const double limit = time ? MAX_SCRIPT_SECONDS : MAX_SCRIPT_COORDINATE;
                if (v > limit || v < -limit)
                    return fail(verb + ": " + w[i] + (time ? " s is longer than " + Plain(limit) + " s"
                                                           : " is beyond " + Plain(limit) + " pixels either way"));
                cmd.numbers.push_back(v);
            }
            return true;
        };
        auto bare = [&]() { return w.size() == 1 ? true : fail(verb + " takes no arguments"); };

        // Branches that check through `numbers` or `bare` leave their verdict here; when it is
        // false, `error` has already been filled by `fail`.
        bool ok = true;
        if (verb == "wait") {
            cmd.kind = Kind::Wait;
            ok = numbers(1, true);
        } else if (verb == "down") {
            cmd.kind = Kind::Down;
            ok = numbers(2, false);
        } else if (verb == "move") {
            cmd.kind = Kind::Move;
            ok = numbers(2, false);
        } else if (verb == "up") {
            cmd.kind = Kind::Up;
            ok = bare();
        } else if (verb == "drag") {
            cmd.kind = Kind::Drag;
            ok = numbers(5, true);
        } else if (verb == "tap") {
            cmd.kind = Kind::Tap;
            if (w.size() < 2) return fail("tap needs an object name");
            // Object names may contain spaces ("one shot audio"): take the rest of the line.
            std::string rest = raw.substr(raw.find("tap") + 3);
            // Both ends are trimmed but spaces inside the name stay as written. The word count
            // above ensures there is something left to find.
            rest.erase(0, rest.find_first_not_of(" \t"));
            rest.erase(rest.find_last_not_of(" \t\r") + 1);
            cmd.text = rest;
        } else if (verb == "key") {
            cmd.kind = Kind::Key;
            if (w.size() >= 2 && (w[1] == "hold" || w[1] == "release")) {
                if (w.size() != 3 || !IsHeldKey(w[2]))
                    return fail("key " + w[1] + " takes one of " + HeldKeyList());
                cmd.keyAction = w[1] == "hold" ? ScriptCommand::KeyAction::Hold : ScriptCommand::KeyAction::Release;
                cmd.text = w[2];
            } else {
                // The remaining names can only be pressed, so keyAction keeps its default, Press.
                // `key hold enter` never gets here; it is refused above.
                if (w.size() != 2 || (!IsHeldKey(w[1]) && w[1] != "back" && w[1] != "backspace" && w[1] != "enter" &&
                                      w[1] != "tab" && w[1] != "shift-tab"))
                    return fail("key takes \"back\", " + HeldKeyList(", ", ", ") +
                                ", \"backspace\", \"enter\", \"tab\" or \"shift-tab\", or \"hold\" or \"release\" and a key");
                cmd.text = w[1];
            }
        } else if (verb == "type") {
            cmd.kind = Kind::Type;
            // The text is the rest of the line after the verb and one space, kept as it is (inner spaces too);
            // only the line end's carriage return goes.
            std::string rest = raw.substr(raw.find("type") + 4);
            if (!rest.empty() && rest.back() == '\r') rest.pop_back();
            // Just one separator goes, so with two spaces after the verb the typed text begins
            // with a space.
            if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.erase(0, 1);
            if (rest.empty()) return fail("type needs some text");
            if (engine::Input::CleanText(rest) != rest)
                return fail("type: the text is not well-formed UTF-8 or has control characters");
            cmd.text = rest;
        } else if (verb == "trace") {
            cmd.kind = Kind::Trace;
            if (w.size() == 1)
                cmd.numbers.push_back(1.0);
            else
                ok = numbers(1, true);
            // `ok` must be tested first: after a failed `numbers` the list may be empty. Zero
            // passes the general time check, which only bars negatives, and so is refused here.
            if (ok && cmd.numbers[0] <= 0) return fail("trace: seconds per stroke must be above 0");
        } else if (verb == "pause") {
            cmd.kind = Kind::Pause;
            ok = bare();
        } else if (verb == "resume") {
            cmd.kind = Kind::Resume;
            ok = bare();
        } else if (verb == "quit") {
            cmd.kind = Kind::Quit;
            ok = bare();
        } else if (verb == "net") {
            cmd.kind = Kind::Net;
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return fail("net takes \"on\" or \"off\"");
            cmd.text = w[1];
        } else if (verb == "screenshot" || verb == "dump") {
            cmd.kind = verb == "dump" ? Kind::Dump : Kind::Screenshot;
            // The name is a single word, so a path with spaces is refused.
            if (w.size() != 2) return fail(verb + " takes one file name");
            cmd.text = w[1];
        } else {
            return fail("unknown command " + Trace::Quoted(verb));
        }
        if (!ok) return false;
        out.push_back(std::move(cmd));
    }
    return true;
}

}  // namespace backends
