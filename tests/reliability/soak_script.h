#pragma once
// Seeded random play for the soak run: a script for the headless runner that taps the buttons of every screen,
// traces (cleanly with `trace`, wobbly by hand), holds the grown-ups' gates, presses back, leaves and returns,
// toggles the network and delivers push messages. The same seed gives the same script.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace soak {

// Names of the buttons the screens carry. A name not on the current screen is a miss the runner reports as
// "tap: no active object named ..." (an expected error). The main menu's quit button is left out on purpose:
// a quit only ends a run early, and the back key reaches that gate often enough.
struct SoakNames {
    static const std::vector<std::string>& Buttons();
    // Screen points (top-left origin, 1280x800) of the holds: the options gear, the gate's hold button.
    static constexpr double GEAR_X = 1180, GEAR_Y = 100;
    static constexpr double GATE_X = 640, GATE_Y = 470;
    static constexpr double HOLD_S = 2.3;
};

class SoakScript {
   public:
    explicit SoakScript(std::uint64_t seed) : rng_(seed) {}

    // A fixed walk through every kind of screen (a letter traced whole on the way), so each start's resources
    // are loaded before the random play and the memory judged after it is the steady state.
    static std::string Tour();

    // Tour(), then random commands for at least `seconds` of engine time (waits and drags counted, single-frame
    // commands at 1/60 s), one a line, ending with a newline.
    std::string Generate(double seconds);

   private:
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::string Num(double v) const;

    // Each appends its commands and returns the engine seconds they take.
    double Tap(std::string& out);
    double Wait(std::string& out);
    double Trace(std::string& out);
    double Wobble(std::string& out);
    double Hold(std::string& out, double x, double y);
    double Back(std::string& out);
    double PauseResume(std::string& out);
    double Net(std::string& out);
    double Push(std::string& out);
    double Keys(std::string& out);

    std::mt19937_64 rng_;
    bool netOn_ = true;
};

}  // namespace soak
