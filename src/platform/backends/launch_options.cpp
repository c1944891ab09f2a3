/*
 * Turns the argument list into a LaunchOptions in one pass from left to right. A switch sets its
 * flag at once; every other option takes the next argument through one shared helper, and numbers
 * and formatted values are held to the limits in the header. The first bad argument ends the pass
 * with a reason, and whatever earlier arguments set stays in the result, so a caller must not use
 * it after a refusal. When an option is given twice, the later value wins. Only the form is judged
 * here; no file or folder is opened.
 */
#include "platform/backends/launch_options.h"

#include <limits>
#include <string_view>

#include "platform/backends/plain_number.h"

namespace backends {

std::string UsageText() {
    return "usage: abc-tracing [--headless] [--data-dir DIR] [--content DIR] [--script FILE] [--trace FILE|-]\n"
           "                   [--seed N] [--fps N] [--size WxH] [--seconds S] [--now ISO] [--offline]\n"
           "                   [--settings FILE] [--scene NAME] [--shape CATALOGUE:ID] [--fullscreen]\n"
           "                   [--renderer auto|gpu|software] [--screenshot FILE]\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, LaunchOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The next argument is taken as it stands, even when it starts with '-'; that is how
        // "--trace -" gets its "-". Stepping `i` keeps the loop from reading the value as an
        // option, while `a` still refers to the option's own name for later messages.
        auto value = [&](std::string& dst) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            dst = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--offline") {
            out.offline = true;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--content") {
            if (!value(out.contentDir)) return false;
        } else if (a == "--script") {
            if (!value(out.scriptFile)) return false;
        } else if (a == "--trace") {
            if (!value(out.traceFile)) return false;
        } else if (a == "--settings") {
            if (!value(out.settingsFile)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--now") {
            if (!value(out.now)) return false;
            // The calendar clock counts nanoseconds; far-off years would overflow it. The rest of the form is
            // checked where the time is pinned.
            int year = 0;
            // The length test must come first, since it guards out.now[4]. In
            // "2026-01-01T09:00:00" characters 0 to 3 are the year and character 4 is the dash;
            // "20260-01" is refused because it has a '0' there.
            if (out.now.size() < 5 || out.now[4] != '-' ||
                !ParsePlainWhole(std::string_view(out.now).substr(0, 4), MIN_NOW_YEAR, MAX_NOW_YEAR, year)) {
                error = "--now wants a UTC time like 2026-01-01T09:00:00 in the years " + std::to_string(MIN_NOW_YEAR) +
                        " to " + std::to_string(MAX_NOW_YEAR) + ", not \"" + out.now + "\"";
                return false;
            }
        } else if (a == "--shape") {
            if (!value(out.shape)) return false;
            // The first colon splits the value: "letters:12" gives cell 12, while "a:b:3" fails
            // because "b:3" is not a number. `id` serves only this check; out.shape keeps the
            // whole text.
            size_t colon = out.shape.find(':');
            int id = 0;
            if (colon == std::string::npos || colon == 0 ||
                !ParsePlainWhole(std::string_view(out.shape).substr(colon + 1), 1, MAX_SHAPE_CELL, id)) {
                error = "--shape wants CATALOGUE:ID with a cell number from 1 to " + std::to_string(MAX_SHAPE_CELL) +
                        ", not \"" + out.shape + "\"";
                return false;
            }
        } else if (a == "--seed") {
            unsigned long long seed = 0;
            if (!value(v)) return false;
            // The whole unsigned range is open, 0 included; a minus sign fails in from_chars. The
            // local is needed because out.seed is an optional, which stays empty when no seed is
            // given.
            if (!ParsePlainWhole(v, 0ULL, std::numeric_limits<unsigned long long>::max(), seed)) {
                error = "--seed wants a whole number, not \"" + v + "\"";
                return false;
            }
            out.seed = seed;
        } else if (a == "--renderer") {
            if (!value(v)) return false;
            if (v == "auto") out.renderer = WindowRenderer::Auto;
            else if (v == "gpu") out.renderer = WindowRenderer::Gpu;
            else if (v == "software") out.renderer = WindowRenderer::Software;
            else {
                error = "--renderer wants auto, gpu or software, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--fps") {
            if (!value(v)) return false;
            // The lower bound of 1 matters beyond this function: ScriptRunner divides by fps to
            // get its time step.
            if (!ParsePlainWhole(v, 1, MAX_FPS, out.fps)) {
                error = "--fps wants a whole number from 1 to " + std::to_string(MAX_FPS) + ", not \"" + v + "\"";
                return false;
            }
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            if (!ParsePlainNumber(v, 0, MAX_RUN_SECONDS, s)) {
                error = "--seconds wants a number of seconds from 0 to " + std::to_string(MAX_RUN_SECONDS) +
                        ", not \"" + v + "\"";
                return false;
            }
            // An engaged 0 is a real limit of no frames, unlike an empty optional, which sets no
            // limit.
            out.seconds = s;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // For "1280x800" x is 4, so the sides are "1280" and "800". A trailing 'x' is no
            // danger to substr: x + 1 then equals the length, which gives an empty view that fails
            // as a number.
            size_t x = v.find('x');
            const std::string_view size = v;
            if (x == std::string::npos || !ParsePlainWhole(size.substr(0, x), MIN_SIDE, MAX_SIDE, out.width) ||
                !ParsePlainWhole(size.substr(x + 1), MIN_SIDE, MAX_SIDE, out.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels, each from " + std::to_string(MIN_SIDE) + " to " +
                        std::to_string(MAX_SIDE) + ", not \"" + v + "\"";
                return false;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace backends
