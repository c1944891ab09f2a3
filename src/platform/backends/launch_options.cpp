#include "platform/backends/launch_options.h"

#include <charconv>
#include <cstdio>

namespace backends {
namespace {
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && out == out;  // reject NaN
}
template <class T>
bool ParseInteger(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

std::string UsageText() {
    return "usage: abc-tracing [--headless] [--data-dir DIR] [--content DIR] [--script FILE] [--trace FILE|-]\n"
           "                   [--seed N] [--fps N] [--size WxH] [--seconds S] [--now ISO] [--offline]\n"
           "                   [--settings FILE] [--scene NAME] [--shape CATALOGUE:ID] [--fullscreen]\n"
           "                   [--screenshot FILE]\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, LaunchOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        } else if (a == "--shape") {
            if (!value(out.shape)) return false;
            size_t colon = out.shape.find(':');
            int id = 0;
            if (colon == std::string::npos || colon == 0 || !ParseInteger(out.shape.substr(colon + 1), id) || id < 1) {
                error = "--shape wants CATALOGUE:ID with a cell number from 1, not \"" + out.shape + "\"";
                return false;
            }
        } else if (a == "--seed") {
            unsigned long long seed = 0;
            if (!value(v)) return false;
            if (!ParseInteger(v, seed)) {
                error = "--seed wants a whole number, not \"" + v + "\"";
                return false;
            }
            out.seed = seed;
        } else if (a == "--fps") {
            if (!value(v)) return false;
            if (!ParseInteger(v, out.fps) || out.fps < 1 || out.fps > 1000) {
                error = "--fps wants a whole number from 1 to 1000, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            if (!ParseDouble(v, s) || s < 0) {
                error = "--seconds wants a number of seconds, not \"" + v + "\"";
                return false;
            }
            out.seconds = s;
        } else if (a == "--size") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            if (x == std::string::npos || !ParseInteger(v.substr(0, x), out.width) ||
                !ParseInteger(v.substr(x + 1), out.height) || out.width < 16 || out.height < 16 || out.width > 16384 ||
                out.height > 16384) {
                error = "--size wants WIDTHxHEIGHT in pixels, not \"" + v + "\"";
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
