/*
 * Writes a random play script as text, one command a line. Generate starts with the fixed Tour,
 * then keeps drawing a number that picks a command method; each method appends its lines to the
 * shared string and returns the engine seconds to count for them, until the sum reaches the time
 * asked for. All random choices come from the one generator seeded in the constructor, so the
 * order and number of draws are part of what a seed means. A second Generate on the same object
 * carries on from the generator and network state the first one left.
 */
#include "reliability/soak_script.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace soak {
namespace {
constexpr double FRAME = 1.0 / 60.0;
}

// Built once, on the first call. Tap picks by index, so adding, removing or reordering names
// changes the script that a given seed produces.
const std::vector<std::string>& SoakNames::Buttons() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            // main menu, its tutorial, corner buttons and promotion surfaces
            "ALPHABET", "NUMBERS", "SHAPE", "GameBlocksBubble", "GameMemoryBubble", "GamePuzzleBubble",
            "GameTriviaBubble", "GameWordplayBubble", "RoundPromoButton", "MoreAppsButton", "MoreAppTile", "PromoClose",
            "SettingsButton", "FAQButton", "HelpButton", "LoveButton", "OptionsButton", "TutorialNextButton",
            "TutorialCloseButton", "RateUsButton", "ShowMailForm", "SendButton",
            // popups, dialogs, gates and adverts
            "HoldButton", "CloseButton", "YesButton", "NoButton", "MusicSwitch", "LeftHandedSwitch",
            "ProgressReportButton", "AdCloseButton", "ShowGate", "Row",
            // categories, the table and the tracing session
            "NavButton", "UPPERCASE", "LOWERCASE", "WORD", "UPPERCASESHEET", "LOWERCASESHEET", "PreviousPageButton",
            "NextPageButton", "PreviousButton", "NextButton", "ResetButton", "SpeechButton",
            // mini-games
            "ToGame", "ToGameMemory", "Card1", "Card2", "Card3", "Card4"};
        // Adds forty names, U-1 to U-10 and likewise for the other three prefixes.
        for (const char* prefix : {"U-", "L-", "N-", "W-"})
            for (int i = 1; i <= 10; ++i) n.push_back(prefix + std::to_string(i));
        return n;
    }();
    return names;
}

std::string SoakScript::Num(double v) const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

double SoakScript::Tap(std::string& out) {
    // The way home often, so no screen holds the play (and the memory) for long.
    if (Int(0, 7) == 0) {
        out += "tap NavButton\n";
        return 2 * FRAME;
    }
    const auto& names = SoakNames::Buttons();
    // Int includes both ends, so the last valid index is the size less one.
    out += "tap " + names[static_cast<std::size_t>(Int(0, static_cast<int>(names.size()) - 1))] + "\n";
    return 2 * FRAME;
}

double SoakScript::Wait(std::string& out) {
    const double s = Uniform(0.1, 3.0);
    out += "wait " + Num(s) + "\n";
    return s;
}

double SoakScript::Trace(std::string& out) {
    const double s = Uniform(0.15, 1.2);
    out += "trace " + Num(s) + "\n";
    return s;  // at least one stroke
}

// A child's unsteady stroke: down, a line of moves with noise on it, up.
double SoakScript::Wobble(std::string& out) {
    // Each draw is a separate declarator or statement, which fixes the order of the draws and so
    // keeps a seed repeatable.
    double x = Uniform(200, 1080), y = Uniform(150, 650);
    const double dx = Uniform(-25, 25), dy = Uniform(-25, 25);
    const int steps = Int(5, 40);
    out += "down " + Num(x) + " " + Num(y) + "\n";
    for (int i = 0; i < steps; ++i) {
        // dx and dy give the stroke a steady direction and the extra draw shakes it. Nothing
        // clamps the point, so a long stroke can run off the 1280x800 screen.
        x += dx + Uniform(-12, 12);
        y += dy + Uniform(-12, 12);
        out += "move " + Num(x) + " " + Num(y) + "\n";
    }
    if (Int(0, 3) == 0)
        out += "drag " + Num(x) + " " + Num(y) + " " + Num(x + dx * 8) + " " + Num(y + dy * 8) + " 0.4\n";
    out += "up\n";
    return (steps + 2) * FRAME + 0.4;
}

// One hold in five is short, 0.2 to 1.5 s; the others last the full HOLD_S. The wait stands
// between down and up, so the press lasts that long.
double SoakScript::Hold(std::string& out, double x, double y) {
    // Now and then let go early, which must leave the gate shut.
    const double held = Int(0, 4) == 0 ? Uniform(0.2, 1.5) : SoakNames::HOLD_S;
    out += "down " + Num(x) + " " + Num(y) + "\nwait " + Num(held) + "\nup\n";
    return held + 2 * FRAME;
}

double SoakScript::Back(std::string& out) {
    out += "key back\n";
    return FRAME;
}

double SoakScript::PauseResume(std::string& out) {
    const double away = Uniform(0.2, 6);
    // The resume is written by the same call, so no other command can land between the two and
    // leave the app paused.
    out += "pause\nwait " + Num(away) + "\n";
    // Input while in the background must be dropped.
    if (Int(0, 1)) out += "down 640 400\nup\n";
    out += "resume\n";
    return away + 2 * FRAME;
}

double SoakScript::Net(std::string& out) {
    // The state is flipped before it is written. It starts as on, so the first command is "net
    // off" and the two then alternate.
    netOn_ = !netOn_;
    out += netOn_ ? "net on\n" : "net off\n";
    return 0;
}

double SoakScript::Push(std::string& out) {
    // The javascript link is meant to be refused, and ExplainedError lists the resulting message
    // word for word; change the two together.
    static const std::array<const char*, 6> pushes = {"push promo=https://example.org/app",
                                                      "push update=242 title=\"two words\"",
                                                      "push title=Hello link=https://example.org/",
                                                      "push promo=javascript:alert(1)",
                                                      "push update=1",
                                                      "push level=3"};
    out += std::string(pushes[static_cast<std::size_t>(Int(0, pushes.size() - 1))]) + "\n";
    return FRAME;
}

double SoakScript::Keys(std::string& out) {
    static const std::array<const char*, 9> keys = {"key tab",        "key shift-tab", "key enter",
                                                    "key left",       "key right",     "key space",
                                                    "key hold space", "type abc",      "key backspace"};
    const std::string k = keys[static_cast<std::size_t>(Int(0, keys.size() - 1))];
    out += k + "\n";
    // Must match the table entry exactly. This is the one key that stays down, so its release is
    // written here before any other command can follow.
    if (k == "key hold space") {
        const double held = Uniform(0.1, 2);
        out += "wait " + Num(held) + "\nkey release space\n";
        return held + 2 * FRAME;
    }
    return FRAME;
}

std::string SoakScript::Tour() {
    // Draws no random numbers, so it is the same for every seed. Most taps need the screen that
    // the steps before them opened, so the order matters, and the waits give each screen time to
    // appear.
    return "wait 2.5\ntap TutorialCloseButton\nwait 1\n"
           "tap ALPHABET\nwait 1\ntap UPPERCASESHEET\nwait 2\ntap NavButton\nwait 1.5\n"
           "tap UPPERCASE\nwait 1.5\ntap U-1\nwait 2\ntrace 0.3\nwait 9\n"
           "tap NavButton\nwait 1.5\ntap NavButton\nwait 1.5\ntap NavButton\nwait 1.5\n"
           "tap GameMemoryBubble\nwait 3\nkey back\nwait 1.5\ntap GameBlocksBubble\nwait 3\nkey back\nwait 1.5\n";
}

std::string SoakScript::Generate(double seconds) {
    std::string out = Tour();
    // Counts only the random part; the tour's time comes on top of `seconds`.
    double t = 0;
    while (t < seconds) {
        // Each test takes the range left over by the ones above it: below 38 is a tap (38 in 100),
        // 38 to 57 a wait (20 in 100). At 79 a second draw decides: 0 gives the back key, while 1
        // falls through to the next test and becomes a wait, so back comes about once in 200
        // commands. Moving a limit also shifts the share of the branch after it.
        const int r = Int(0, 99);
        if (r < 38)
            t += Tap(out);
        else if (r < 58)
            t += Wait(out);
        else if (r < 68)
            t += Trace(out);
        else if (r < 74)
            t += Wobble(out);
        else if (r < 78)
            t += Hold(out, SoakNames::GEAR_X, SoakNames::GEAR_Y);
        // Rarer: on the main menu the back key opens the quit gate, and its hold, or any later back, quits.
        else if (r < 79)
            t += Hold(out, SoakNames::GATE_X, SoakNames::GATE_Y);
        else if (r < 80 && Int(0, 1) == 0)
            t += Back(out);
        else if (r < 84)
            t += Wait(out);
        else if (r < 87)
            t += PauseResume(out);
        else if (r < 89)
            t += Net(out);
        else if (r < 91)
            t += Push(out);
        else
            t += Keys(out);
    }
    return out;
}

}  // namespace soak
