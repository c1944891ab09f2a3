// Fuzzes the runner's input: the bytes as a script for ParseScript, and the same bytes split at NULs as a
// command line for ParseCommandLine. Whatever they accept must be something the runner can honour: finite
// numbers within the stated ranges, commands in line order. Anything else aborts, so the fuzzer reports it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backends/script.h"
#include "platform/backends/launch_options.h"

namespace {

// Aborts in every build, where a plain assert would vanish under NDEBUG and let a broken rule
// pass.
void Require(bool ok) {
    if (!ok) std::abort();
}

// Checks both outcomes of a parse: a refusal must name a line, and an accepted script must hold
// only commands that are complete and in range.
void CheckScript(const std::string& source) {
    std::vector<backends::ScriptCommand> commands;
    std::string error;
    if (!backends::ParseScript(source, commands, error)) {
        // A refused script may leave earlier commands behind, but at most one per source byte; an
        // empty source allows none.
        Require(error.rfind("line ", 0) == 0 && commands.size() < 1u + source.size());
        return;
    }
    using Kind = backends::ScriptCommand::Kind;
    int lastLine = 0;
    for (const backends::ScriptCommand& c : commands) {
        // Starting from 0, this demands line numbers of at least 1 and no two commands on the same
        // line.
        Require(c.line > lastLine);
        lastLine = c.line;
        // How many numbers each kind must carry. A drag has five, four coordinates and then its
        // seconds; kinds not named here have none.
        const size_t count = c.kind == Kind::Wait || c.kind == Kind::Trace ? 1
                             : c.kind == Kind::Down || c.kind == Kind::Move ? 2
                             : c.kind == Kind::Drag                         ? 5
                                                                            : 0;
        Require(c.numbers.size() == count);
        const bool timed = c.kind == Kind::Wait || c.kind == Kind::Trace || c.kind == Kind::Drag;
        for (size_t i = 0; i < c.numbers.size(); ++i) {
            const double v = c.numbers[i];
            Require(std::isfinite(v));
            // The last number of a timed command is a duration, the others are coordinates. For a
            // drag of 10, 20, 30, 40, 0.5 the first four are bounded by size, so negatives pass,
            // and 0.5 must lie within the seconds range. A wait or drag may last 0 s, but a trace
            // interval must be above zero.
            if (timed && i + 1 == c.numbers.size())
                Require(v >= 0 && v <= backends::MAX_SCRIPT_SECONDS && (c.kind != Kind::Trace || v > 0));
            else
                Require(std::fabs(v) <= backends::MAX_SCRIPT_COORDINATE);
        }
        if (c.kind == Kind::Tap || c.kind == Kind::Screenshot || c.kind == Kind::Dump) Require(!c.text.empty());
    }
}

// Splits at each NUL, so "a", NUL, "b" gives two arguments. Empty input still gives one empty
// argument, and a trailing NUL adds another.
void CheckCommandLine(const std::string& bytes) {
    std::vector<std::string> args(1);
    for (char ch : bytes) {
        if (ch == '\0')
            args.emplace_back();
        else
            args.back().push_back(ch);
    }
    backends::LaunchOptions options;
    std::string error;
    if (!backends::ParseCommandLine(args, options, error)) {
        Require(!error.empty());
        return;
    }
    // These hold for every accepted command line, including one that leaves the defaults in place.
    Require(options.fps >= 1 && options.fps <= backends::MAX_FPS);
    Require(options.width >= backends::MIN_SIDE && options.width <= backends::MAX_SIDE);
    Require(options.height >= backends::MIN_SIDE && options.height <= backends::MAX_SIDE);
    // Seconds are optional, so the range applies only when a value is present.
    if (options.seconds) Require(*options.seconds >= 0 && *options.seconds <= backends::MAX_RUN_SECONDS);
    if (!options.now.empty()) {
        // Reads the first four characters as the year; substr simply takes fewer when the text is
        // shorter.
        const int year = std::atoi(options.now.substr(0, 4).c_str());
        Require(year >= backends::MIN_NOW_YEAR && year <= backends::MAX_NOW_YEAR);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built with an explicit size, because the input has no terminator and its embedded NULs must
    // survive for the command line split.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckScript(bytes);
    CheckCommandLine(bytes);
    return 0;
}
