// The real app driven by the keyboard alone: Tab, Shift+Tab, Enter and the back key (Escape).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/scene_manager.h"
#include "scenes/app_scenes.h"
#include "support/app_run.h"

namespace {

namespace fs = std::filesystem;

// One headless run of the binary on a fresh device, starting in `scene`.
class KeyboardRun {
public:
    explicit KeyboardRun(const std::string& name)
        : dir(fs::temp_directory_path() / ("abc-keys-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~KeyboardRun() { fs::remove_all(dir); }

    int Run(const std::string& scene, const std::string& script) {
        std::ofstream(dir / "s") << script;
        fs::remove_all(dir / "data");
        return apprun::RunApp({ABC_TRACING_BIN, "--headless", "--scene", scene, "--script", (dir / "s").string(),
                               "--data-dir", (dir / "data").string(), "--trace", (dir / "trace.jsonl").string(),
                               "--now", "2026-03-02T09:00:00", "--seed", "1"},
                              true);
    }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The scenes loaded, in order; a quit shows as "(quit)".
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (const auto& j : Lines()) {
            if (j["ev"] == "scene") out.push_back(j["name"]);
            if (j["ev"] == "quit") out.push_back("(quit)");
        }
        return out;
    }

    const fs::path dir;
};

// On a fresh device the main menu opens with its tutorial; the first Tab and Enter close it.
const std::string CLOSE_TUTORIAL = "wait 1\nkey tab\nkey enter\nwait 1\n";
// On the main menu: the quit button, the grown-ups' button, then the letters.
const std::string TO_LETTERS = "key tab\nkey tab\nkey tab\nkey enter\nwait 3\n";
const std::string FIRST_BUTTON = "wait 1\nkey tab\nkey enter\nwait 3\n";

struct LeaveCase {
    const char* scene;
    std::string script;
    std::vector<std::string> scenes;  // what loads, from the start on
    const char* startIn = nullptr;    // where the run starts, when not in the scene itself
};

// Every scene the app registers, and how the keyboard leaves it.
const std::vector<LeaveCase> LEAVES = {
    {"Start", "wait 3\n", {"Start", "Launcher", "MainScene"}},  // the logo leaves by itself
    {"Launcher", "wait 1\n", {"Launcher", "MainScene"}},        // so does the launcher
    {"MainScene", CLOSE_TUTORIAL + TO_LETTERS, {"MainScene", "Categories"}},
    // Opened on their own these two have no menu to go back to, for a pointer neither: reach them through the
    // menus.
    {"Categories", CLOSE_TUTORIAL + TO_LETTERS + FIRST_BUTTON, {"MainScene", "Categories", "MainScene"}, "MainScene"},
    {"Worksheets", CLOSE_TUTORIAL + TO_LETTERS + "key tab\nkey tab\nkey tab\nkey tab\nkey tab\nkey enter\nwait 3\n" + FIRST_BUTTON,
     {"MainScene", "Categories", "Worksheets", "Categories"}, "MainScene"},
    {"TracingMain", FIRST_BUTTON, {"TracingMain", "Categories"}},
    {"Game", FIRST_BUTTON, {"Game", "TracingMain"}},
    {"GameMemory", "wait 1\nkey back\nwait 3\n", {"GameMemory", "MainScene"}},
    {"GameBlocks", FIRST_BUTTON, {"GameBlocks", "MainScene"}},
    {"GamePuzzle", FIRST_BUTTON, {"GamePuzzle", "MainScene"}},
    {"GameTrivia", FIRST_BUTTON, {"GameTrivia", "MainScene"}},
    {"GameWordplay", "wait 1\nkey shift-tab\nkey shift-tab\nkey enter\nwait 3\n", {"GameWordplay", "MainScene"}},
    {"Progress Report", "wait 1\nkey back\nwait 3\n", {"Progress Report", "MainScene"}},
    // The grown-ups' corner on its own: the back key twice is the quit gate's way out, as on the main menu.
    {"OptionsShowcase", "wait 1\nkey back\nwait 1\nkey back\nwait 1\n", {"OptionsShowcase", "(quit)"}},
    // Stands for authors and scripted runs with no way out for anyone, pointer or keys: every key in turn
    // leaves them where they are.
    {"Playground", "wait 1\nkey back\nkey tab\nkey enter\nkey tab\nkey enter\nwait 2\n", {"Playground"}},
    {"UiShowcase", "wait 1\nkey back\nwait 1\nkey shift-tab\nkey enter\nwait 2\n", {"UiShowcase"}},
    {"RatingShowcase", "wait 1\nkey back\nwait 1\nkey shift-tab\nkey enter\nwait 2\n", {"RatingShowcase"}},
};

}  // namespace

TEST(FocusKeyboardRun, TheTableCoversEverySceneTheAppRegisters) {
    engine::SceneManager manager;
    scenes::RegisterAppScenes(manager);
    std::vector<std::string> registered = manager.SceneNames();
    std::vector<std::string> listed;
    for (const LeaveCase& k : LEAVES) listed.push_back(k.scene);
    std::sort(registered.begin(), registered.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, registered) << "a new scene needs its keyboard way out in this table";
}

TEST(FocusKeyboardRun, EveryWayOutOfASceneWorksWithTheKeyboardAlone) {
    for (const LeaveCase& k : LEAVES) {
        KeyboardRun run(k.scene);
        ASSERT_EQ(run.Run(k.startIn ? k.startIn : k.scene, k.script), 0) << k.scene;
        EXPECT_EQ(run.Scenes(), k.scenes) << k.scene;
    }
}

// A key press and a tap on the same button do the same: the same click, the same report, the same scene.
TEST(FocusKeyboardRun, EnterOnTheLettersButtonDoesWhatATapOnItDoes) {
    auto effects = [](const KeyboardRun& run) {
        std::vector<nlohmann::json> out;
        bool pressed = false;
        for (nlohmann::json j : run.Lines()) {
            if (j["ev"] == "audio" && j.value("clip", "") == "click") pressed = true;
            if (!pressed || j["ev"] == "ad") continue;
            j.erase("t");
            out.push_back(j);
        }
        return out;
    };
    KeyboardRun byTap("tap"), byKeys("keys");
    ASSERT_EQ(byTap.Run("MainScene", "wait 1\ntap TutorialCloseButton\nwait 1\ntap ALPHABET\nwait 3\n"), 0);
    ASSERT_EQ(byKeys.Run("MainScene", CLOSE_TUTORIAL + TO_LETTERS), 0);
    const std::vector<nlohmann::json> tapped = effects(byTap), keyed = effects(byKeys);
    ASSERT_FALSE(tapped.empty());
    EXPECT_EQ(tapped.front().value("source", ""), "sfx");
    EXPECT_EQ(keyed, tapped);
    EXPECT_EQ(std::count_if(keyed.begin(), keyed.end(), [](const nlohmann::json& j) { return j.value("clip", "") == "click"; }),
              1)
        << "one press, one click";
}
