#include "platform/backends/script.h"

#include <sstream>

#include "platform/backends/plain_number.h"
#include "platform/engine/input.h"

namespace backends {
namespace {
// A word for a message, in quotes, with bytes that would not print (a NUL, a control byte) as \xNN.
std::string Quoted(const std::string& word) {
    static const char* const HEX = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : word) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) {
            out += "\\x";
            out += HEX[b >> 4];
            out += HEX[b & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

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
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;

        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        ScriptCommand cmd{Kind::Wait, {}, {}, lineNo};
        const std::string& verb = w[0];
        // Reads exactly `count` numbers after the verb: coordinates, then a time when `timeLast`.
        auto numbers = [&](size_t count, bool timeLast) {
            if (w.size() != count + 1)
                return fail(verb + " takes " + std::to_string(count) + " number" + (count == 1 ? "" : "s"));
            for (size_t i = 1; i <= count; ++i) {
                double v = 0;
                if (!ParsePlainNumber(w[i], -1e308, 1e308, v))
                    return fail(verb + ": " + Quoted(w[i]) +
                                (IsPlainNumber(w[i], true) ? " is out of range" : " is not a number"));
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
            rest.erase(0, rest.find_first_not_of(" \t"));
            rest.erase(rest.find_last_not_of(" \t\r") + 1);
            cmd.text = rest;
        } else if (verb == "key") {
            cmd.kind = Kind::Key;
            if (w.size() != 2 ||
                (w[1] != "back" && w[1] != "left" && w[1] != "right" && w[1] != "backspace" && w[1] != "enter"))
                return fail("key takes \"back\", \"left\", \"right\", \"backspace\" or \"enter\"");
            cmd.text = w[1];
        } else if (verb == "type") {
            cmd.kind = Kind::Type;
            // The text is the rest of the line after the verb and one space, kept as it is (inner spaces too);
            // only the line end's carriage return goes.
            std::string rest = raw.substr(raw.find("type") + 4);
            if (!rest.empty() && rest.back() == '\r') rest.pop_back();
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
            if (w.size() != 2) return fail(verb + " takes one file name");
            cmd.text = w[1];
        } else {
            return fail("unknown command " + Quoted(verb));
        }
        if (!ok) return false;
        out.push_back(std::move(cmd));
    }
    return true;
}

}  // namespace backends
