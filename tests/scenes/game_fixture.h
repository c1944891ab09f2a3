#pragma once
// The scene "Game" in a test engine at 1280x800, on a content folder of its own: the app's shapes, clips and
// pictures, with a small content list written by the test (by default a letter's word clip and picture for both
// cases of every letter, then the numbers 1-20 with their clips). The process-wide selection, the shared
// interstitial counter and the advert switches are put back as a fresh start has them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backends/screen_point.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "scenes/app_scenes.h"
#include "scenes/game_scene.h"
#include "scenes/persistent_objects.h"
#include "tracing/tracing_multiton.h"
#include "services/ads/ad_counter_check.h"
#include "shell/app_constants.h"
#include "tracing/game_manager.h"
#include "tracing/scripted_tracer.h"
#include "tracing/shapes_manager.h"
#include "tracing/table_shape.h"

namespace gametest {

constexpr float DT = 1.0f / 60.0f;

inline const std::vector<std::string>& Words() {
    static const std::vector<std::string> words = {
        "apple", "ball", "cat",  "dog",  "egg",   "fish", "goat",  "hat",     "ice", "juice", "kite", "lion", "moon",
        "nose",  "owl",  "pig",  "queen", "robot", "sun", "tree",  "unicorn", "van", "whale", "fox",  "yoyo", "zebra"};
    return words;
}

// Upper and lower case of each letter, then the numbers 1-20.
inline std::string DefaultContentList() {
    std::string list;
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string word;
        for (const std::string& w : Words())
            if (w[0] == c - 'A' + 'a' || (c == 'X' && w == "fox")) word = w;
        const std::string entry = ":audio/voice/words/" + word + ":pictures/words/" + word + "\n";
        list += std::string(1, c) + entry + std::string(1, static_cast<char>(c - 'A' + 'a')) + entry;
    }
    for (int n = 1; n <= 20; ++n) list += std::to_string(n) + ":audio/voice/numbers/" + std::to_string(n) + ":\n";
    return list;
}

class FixedDriver : public engine::FrameDriver {
public:
    explicit FixedDriver(engine::Engine& e) : e_(e) {}
    bool StepFrame() override {
        e_.Step(DT);
        return true;
    }
    float FrameDelta() const override { return DT; }

private:
    engine::Engine& e_;
};

class GameSession : public ::testing::Test {
protected:
    GameSession() : driver(e) {
        root = std::filesystem::temp_directory_path() /
               ("abc-game-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "game/TracingGameAssets");
        for (const char* folder : {"audio", "pictures", "shapes"})
            std::filesystem::create_directory_symlink(std::filesystem::path(ABC_SOURCE_DIR) / "content" / folder,
                                                      root / folder);
        for (const char* folder : {"counting", "numbers"})
            std::filesystem::create_directory_symlink(
                std::filesystem::path(ABC_SOURCE_DIR) / "content/game/TracingGameAssets" / folder,
                root / "game/TracingGameAssets" / folder);
        WriteContentList(DefaultContentList());
        oldRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(root.string());
        engine::Device::SetScreenSize(1280, 800);
        engine::Trace::SetQuiet(true);
        engine::Trace::SetClock([this] { return e.Time(); });
        engine::Trace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
        engine::PreferenceStore::Current().DeleteAll();
        FreshStart();
        scenes::RegisterAppScenes(e.Scenes());
        // A main menu to leave to: the persistent objects only.
        e.Scenes().RegisterScene(SceneNames::MAIN_SCENE, [] { scenes::BuildPersistentObjects(); });
    }
    ~GameSession() override {
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetClock(nullptr);
        engine::Trace::SetQuiet(false);
        engine::PreferenceStore::Current().DeleteAll();
        engine::Device::Reset();
        FreshStart();
        engine::Resources::SetContentRoot(oldRoot);
        std::filesystem::remove_all(root);
    }

    static void FreshStart() {
        AppConstants::selectedCategoryType = CategoryType::ALPHABET;
        AppConstants::selectedSubCategoryType = SubCategoryType::UPPERCASE;
        AppConstants::IS_FIRST_TIME = true;
        AppConstants::ADS_LOCAL = AppConstants::ADS_REMOTE = true;
        qmk::ads::AdCounterCheck::_interstitialCounter.reset();
        ABC::Tracing::TableShape::selectedShape.reset();
        ABC::Tracing::ShapesTable::shapes.clear();
        ABC::Tracing::ShapesManager::shapeManagerReference.clear();
    }

    void WriteContentList(const std::string& text) {
        std::ofstream(root / "game/TracingGameAssets/filelocations", std::ios::binary) << text;
    }

    // Opens "Game" on the cell as the table would choose it.
    ABC::Tracing::GameManager* Open(const std::string& choice) {
        std::string why;
        EXPECT_TRUE(scenes::ChooseShapeForGame(choice, why)) << why;
        e.Scenes().LoadNow(SceneNames::GAME);
        e.Step(DT);
        return ABC::Tracing::GameManager::instance.Get();
    }

    void Run(double seconds) {
        const double until = e.Time() + seconds;
        while (e.Time() < until - 1e-6) e.Step(DT);
    }
    // Steps until `done` holds or `seconds` pass; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = e.Time() + seconds;
        while (!done()) {
            if (e.Time() >= until) return false;
            e.Step(DT);
        }
        return true;
    }

    void TraceShape(double secondsPerStroke = 0.3) {
        std::string error;
        ASSERT_TRUE(ABC::Tracing::TraceShapeInPlay(secondsPerStroke, driver, error)) << error;
    }

    // A tap on the centre of the active object of that name, as the runner's `tap` does.
    void Tap(const std::string& name) {
        engine::GameObject* target = e.Find(name);
        ASSERT_NE(target, nullptr) << "no active " << name;
        const engine::Vector2 at = backends::ScreenPointOf(*target);
        e.input().ReportPointerDown(at);
        e.Step(DT);
        e.input().ReportPointerUp(at);
        e.Step(DT);
    }

    std::vector<nlohmann::json> Lines(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& l : trace)
            if (l.value("ev", "") == kind) out.push_back(l);
        return out;
    }
    // The activity's requests for an interstitial at its breaks, in order.
    std::vector<nlohmann::json> AdvertAsks() const {
        std::vector<nlohmann::json> out;
        for (const auto& l : Lines("ad"))
            if (l["action"] == "ask") out.push_back(l);
        return out;
    }
    // Audio plays of one source, in order.
    std::vector<nlohmann::json> Plays(const std::string& source) const {
        std::vector<nlohmann::json> out;
        for (const auto& l : Lines("audio"))
            if (l["source"] == source && l["action"] == "play") out.push_back(l);
        return out;
    }
    // Time of the first line of `kind` with field = value at or after `from`; -1 when none.
    double TimeOf(const std::string& kind, const std::string& field, const std::string& value, double from = 0) const {
        for (const auto& l : Lines(kind))
            if (l.value(field, "") == value && l["t"].get<double>() >= from - 1e-9) return l["t"].get<double>();
        return -1;
    }
    double TimeOfPlay(const std::string& source, const std::string& clip, double from = 0) const {
        for (const auto& l : Plays(source))
            if (l["clip"] == clip && l["t"].get<double>() >= from - 1e-9) return l["t"].get<double>();
        return -1;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& l : Lines("error")) out.push_back(l["message"]);
        return out;
    }

    engine::Engine e;
    FixedDriver driver;
    std::vector<nlohmann::json> trace;
    std::filesystem::path root;
    std::string oldRoot;
};

}  // namespace gametest
