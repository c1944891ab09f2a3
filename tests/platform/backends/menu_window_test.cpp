// The real desktop window under Xvfb, driven with real mouse events: through the menus and the letters' table
// to the letter A, traced by dragging along each of its strokes. Where to click is read from the same scenes
// built in-process at the window's size.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/trace.h"
#include "scenes/app_scenes.h"
#include "scenes/game_scene.h"
#include "shell/app_constants.h"
#include "shell/first_script.h"
#include "tracing/shapes_manager.h"
#include "tracing/table_shape.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

constexpr int WIDTH = 1280, HEIGHT = 800;

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Window pixels (origin top left) of a point on the screen (origin bottom left).
std::string At(engine::Vector3 screen) {
    return std::to_string(static_cast<int>(std::lround(screen.x))) + " " +
           std::to_string(static_cast<int>(std::lround(HEIGHT - screen.y)));
}

class MenuWindowTest : public ::testing::Test {
protected:
    MenuWindowTest() {
        dir = fs::temp_directory_path() / ("abc-menu-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Device::SetScreenSize(WIDTH, HEIGHT);
        engine::Trace::SetQuiet(true);
        engine::PreferenceStore::SetCurrent(&store);
    }
    ~MenuWindowTest() override {
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::Trace::SetQuiet(false);
        engine::Device::Reset();
        FirstScript::ResetForTests();
        AppConstants::Panels.reset();
        AppConstants::IS_FIRST_TIME = true;
        ABC::Tracing::TableShape::selectedShape.reset();
        ABC::Tracing::ShapesTable::shapes.clear();
        ABC::Tracing::ShapesManager::shapeManagerReference.clear();
        fs::remove_all(dir);
    }

    // The centre of a UI object in window pixels, as `scene` lays it out at the window's size.
    std::string Centre(const std::string& scene, const std::string& name) {
        engine::Engine e;
        scenes::RegisterAppScenes(e.Scenes());
        e.Scenes().LoadNow(scene);
        e.Step(1 / 60.f);
        GameObject* o = e.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? At(o->transform().Position()) : "0 0";
    }

    // Each stroke of the shape in play on "Game", from its start marker to its far end, in window pixels.
    std::vector<std::string> Strokes(const std::string& choice, const std::string& shape) {
        engine::Engine e;
        scenes::RegisterAppScenes(e.Scenes());
        std::string why;
        EXPECT_TRUE(scenes::ChooseShapeForGame(choice, why)) << why;
        e.Scenes().LoadNow(SceneNames::GAME);
        for (int i = 0; i < 3; ++i) e.Step(1 / 60.f);
        std::vector<std::string> strokes;
        GameObject* letter = e.Find(shape);
        EXPECT_NE(letter, nullptr) << shape;
        if (!letter) return strokes;
        const engine::Camera* camera = engine::Camera::Main();
        for (GameObject* path : letter->Children()) {
            GameObject* start = path->FindChild("Start");
            if (!start) continue;
            const engine::Vector3 from = start->transform().Position();
            engine::Vector3 to = from;
            float far = -1;
            for (GameObject* end : path->Children()) {
                if (end->name != "TrackEnd") continue;
                const engine::Vector3 p = end->transform().Position();
                const float d = std::hypot(p.x - from.x, p.y - from.y);
                if (d > far) far = d, to = p;
            }
            strokes.push_back(At(camera->WorldToScreenPoint(from)) + " " + At(camera->WorldToScreenPoint(to)));
        }
        return strokes;
    }

    std::vector<nlohmann::json> Trace(int start) {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / ("trace-" + std::to_string(start) + ".jsonl"));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    fs::path dir;
    engine::PreferenceStore store;  // in memory: the layouts above leave the device's store alone
};

TEST_F(MenuWindowTest, RealClicksThroughTheMenusAndTheTableAndRealDragsTraceTheLetterA) {
    if (Shell("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const std::string alphabet = Centre(SceneNames::MAIN_SCENE, "ALPHABET");
    AppConstants::Panels = MenuStateTokens::MAIN_SCENE_ALPHABET;
    const std::string upperCase = Centre(SceneNames::CATEGORIES, "UPPERCASE");
    AppConstants::selectedCategoryType = CategoryType::ALPHABET;
    AppConstants::selectedSubCategoryType = SubCategoryType::UPPERCASE;
    const std::string cellOfA = Centre(SceneNames::TRACING_MAIN, "U-1");
    const std::vector<std::string> strokes = Strokes("UShapesManager:1", "A-upper");
    ASSERT_EQ(strokes.size(), 3u);

    // A device that has seen the app before, so no first-run tutorial covers the menu.
    ASSERT_EQ(Shell("'" ABC_TRACING_BIN "' --headless --data-dir '" + (dir / "data").string() +
                    "' --seconds 0.1 --trace /dev/null"),
              0);
    std::ofstream plan(dir / "plan.txt");
    // Each click is repeated until its scene loads: on a busy machine the first can land while a fade runs.
    plan << "start\nawait \"name\":\"MainScene\"\nsleep 1\nclick " << alphabet << " \"name\":\"Categories\""
         << "\nsleep 1\nclick " << upperCase << " \"name\":\"TracingMain\""
         << "\nsleep 1\nclick " << cellOfA << " \"name\":\"Game\"\nsleep 1.5\n";
    for (const std::string& s : strokes) plan << "drag " << s << "\nsleep 0.6\n";
    plan << "await \"ev\":\"shape\"\nsleep 0.3\nstop\n";
    plan.close();

    const std::string command = "LSAN_OPTIONS=detect_leaks=0 '" ABC_SOURCE_DIR "/scripts/xvfb-menus' '" ABC_TRACING_BIN
                                "' '" + dir.string() + "' '" + (dir / "plan.txt").string() + "' >'" +
                                (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(Shell(command), 0) << Read(dir / "out.txt") << Read(dir / "app-1.log");

    std::vector<std::string> scenes;
    for (const auto& line : Trace(1))
        if (line["ev"] == "scene") scenes.push_back(line["name"]);
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"Start", "Launcher", "MainScene", "Categories", "TracingMain", "Game"}));
    int shapes = 0;
    for (const auto& line : Trace(1))
        if (line["ev"] == "shape" && line["action"] == "complete") {
            EXPECT_EQ(line["name"], "A-upper");
            ++shapes;
        }
    EXPECT_EQ(shapes, 1) << Read(dir / "out.txt");
}

}  // namespace
