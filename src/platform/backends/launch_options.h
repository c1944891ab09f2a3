#pragma once
// The command line shared by the desktop app and the headless runner:
//   abc-tracing [--headless] [--data-dir DIR] [--content DIR] [--script FILE] [--trace FILE|-]
//               [--seed N] [--fps N] [--size WxH] [--seconds S] [--now ISO] [--offline] [--settings FILE]
//               [--scene NAME] [--shape CATALOGUE:ID] [--fullscreen] [--renderer auto|gpu|software]
//               [--screenshot FILE]
#include <optional>
#include <string>
#include <vector>

namespace backends {

// What the runner can honour; numbers are plain decimals (plain_number.h).
constexpr int MAX_FPS = 1000;
constexpr int MAX_RUN_SECONDS = 86400;      // --seconds
constexpr int MIN_SIDE = 16, MAX_SIDE = 16384;  // --size, each side
constexpr int MIN_NOW_YEAR = 1970, MAX_NOW_YEAR = 2200;
constexpr int MAX_SHAPE_CELL = 1000000;

// How the window draws: through the GPU's driver, or our own software renderer into the window's pixels. `Auto`
// takes the GPU where the machine has one and the software renderer where any GPU driver would itself be a
// software rasteriser (no GPU at all, a virtual X server), which then costs more time and memory than ours.
enum class WindowRenderer { Auto, Gpu, Software };

struct LaunchOptions {
    bool headless = false;
    bool help = false;
    std::string dataDir;   // empty: $XDG_DATA_HOME/abc-tracing
    std::string contentDir;
    std::string scriptFile;
    std::string traceFile;  // "-" is standard output
    std::optional<unsigned long long> seed;
    int fps = 60;
    int width = 1280, height = 800;
    std::optional<double> seconds;
    std::string now;
    bool offline = false;
    std::string settingsFile;
    std::string scene;
    std::string shape;  // CATALOGUE:ID
    bool fullscreen = false;
    WindowRenderer renderer = WindowRenderer::Auto;
    std::string screenshot;
};

// Fills `out`; on a bad argument returns false with a one-line reason in `error`.
bool ParseCommandLine(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
std::string UsageText();

}  // namespace backends
