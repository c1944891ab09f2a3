// The real binary, headless, on the showcase scene: each box raised from its menu button shows its texts and
// buttons in the trace, plops in through the effect pool, the runner's taps reach its buttons by name, and
// every box is gone after its answer.
#include <gtest/gtest.h>

#include "support/app_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

using apprun::RunApp;

// One row per box, and the row order carries meaning: the script raises the boxes in this order,
// and the checks pair row i with the i-th dialog event and with popup events 2i and 2i+1.
struct Raise {
    const char* menu;    // the showcase button
    const char* answer;  // the box's button tapped
    const char* body;
    std::vector<std::string> buttons;
    const char* popup;
};

TEST(ShowcaseRunTest, EachBoxShowsItsTextsAndButtonsAndGoesOnItsAnswer) {
    const std::vector<Raise> raises = {
        {"ShowRateUs", "CloseButton", "Do you like our app?", {"Yes", "No"}, "DialogBox"},
        {"ShowFeedback", "NoButton", "Please help us improve?", {"Sure", "Later"}, "DialogBox"},
        {"ShowErase", "YesButton", "Erase all videos?", {"Yes", "No"}, "DialogBox"},
        {"ShowUpdate", "NoButton", "New Update is available.\n Update Now?.", {"Yes", "No"}, "DialogBox"},
        {"ShowThanks", "OkButton", "Thank you for helping us!", {"OK"}, "DialogBox"},
        {"ShowParental", "CloseButton", "Please ask a grown-up to continue.", {"Continue"}, "DialogBox"},
        {"ShowOkOnly", "OkButton", "Your settings are saved.", {"OK"}, "DialogBox"},
        {"ShowHelp", "OkButton", "Trace each letter with your finger, following the numbers.", {}, "InfoBox"},
    };
    // The process id keeps test processes running side by side out of each other's files, and the
    // remove_all clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("abc-ui-showcase-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ostringstream script;
    script << "wait 0.2\n";
    // Each box is raised, left up for half a second, answered, then given 0.4 s before the next
    // menu button is tapped, so that one box's events end before the next one's begin.
    for (const Raise& r : raises) script << "tap " << r.menu << "\nwait 0.5\ntap " << r.answer << "\nwait 0.4\n";
    script << "screenshot " << (dir / "end.png").string() << "\ndump " << (dir / "tree.json").string() << "\n";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the binary is started to read it.
    std::ofstream(dir / "s") << script.str();
    ASSERT_EQ(RunApp({ABC_TRACING_BIN, "--headless", "--scene", "UiShowcase", "--script", (dir / "s").string(),
                      "--data-dir", (dir / "data").string(), "--trace", (dir / "trace.jsonl").string()}),
              0);

    std::vector<nlohmann::json> dialogs, popups;
    std::vector<double> sfx;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        // A line that is not valid JSON makes parse throw, which gtest reports as a failure of the
        // test.
        const auto l = nlohmann::json::parse(line);
        EXPECT_NE(l["ev"], "error") << l.dump();
        if (l["ev"] == "dialog") dialogs.push_back(l);
        if (l["ev"] == "popup") popups.push_back(l);
        if (l["ev"] == "audio" && l["source"] == "sfx" && l["action"] == "play") sfx.push_back(l["t"]);
    }
    // Both counts are asserted, not merely expected, because the loop below indexes the two lists
    // by row and would run off their ends if an event were absent.
    ASSERT_EQ(dialogs.size(), raises.size());
    ASSERT_EQ(popups.size(), 2 * raises.size()) << "one open and one close each";
    for (size_t i = 0; i < raises.size(); ++i) {
        SCOPED_TRACE(raises[i].menu);
        EXPECT_EQ(dialogs[i]["body"], raises[i].body);
        EXPECT_EQ(dialogs[i]["buttons"], raises[i].buttons);
        EXPECT_EQ(popups[2 * i]["name"], raises[i].popup);
        EXPECT_EQ(popups[2 * i]["action"], "open");
        EXPECT_EQ(popups[2 * i + 1]["action"], "close");
        const double shownFor = popups[2 * i + 1]["t"].get<double>() - popups[2 * i]["t"].get<double>();
        // The script's 0.5 s plus two frames at 60 a second is about 0.533 s. The tolerance of
        // 0.02 s is a little over one frame, so a box that left on its own timer at another moment
        // would fail.
        EXPECT_NEAR(shownFor, 0.5 + 2.0 / 60, 0.02) << "closed by the tap, not by itself";
        const double opened = popups[2 * i]["t"];
        // Sounds are matched by time: exactly one effect must start at the moment of opening, so a
        // sound played at another time, on the answer for instance, does not count.
        EXPECT_EQ(std::count_if(sfx.begin(), sfx.end(), [&](double t) { return std::abs(t - opened) < 1e-6; }), 1)
            << "the plop-in through the effect pool as the box is raised";
    }
    std::ifstream treeFile(dir / "tree.json");
    const std::string tree((std::istreambuf_iterator<char>(treeFile)), std::istreambuf_iterator<char>());
    // An empty dump would satisfy both searches below without proving anything, so the text is
    // checked first.
    EXPECT_FALSE(tree.empty());
    // The name is searched with its quotes, so only a complete JSON string matches, not a longer
    // name that contains it.
    EXPECT_EQ(tree.find("\"DialogBox\""), std::string::npos) << "every box destroyed itself";
    EXPECT_EQ(tree.find("\"InfoBox\""), std::string::npos);
    EXPECT_GT(fs::file_size(dir / "end.png"), 0u);
    fs::remove_all(dir);
}

}  // namespace
