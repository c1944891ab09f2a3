/*
 * Drives the app through scripted runs inside the test process and reads back what each run left
 * in a temporary folder. Run writes the script to disk, builds a command line and hands it to the
 * headless runner, which produces the trace and any dumps the script asks for. The readers of
 * traces and dumps therefore need a Run before them, while the store helpers open the preference
 * file directly and belong before or after a run. The app's static state is shared by all tests in
 * the process, so it is reset around each test and, unless told otherwise, before each run.
 */
#pragma once
// Runs the real app's scenes on the headless runner in-process, each run as a fresh process on the same device:
// the data folder is kept across the runs of one test, the process-wide state starts over.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/talker.h"
#include "platform/backends/headless/headless_runner.h"
#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/device.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/trace.h"
#include "scenes/app_scenes.h"
#include "shell/app_constants.h"
#include "shell/first_script.h"
#include "tracing/shapes_manager.h"
#include "tracing/table_shape.h"
#include "tracing/tutorial_script.h"

namespace menutest {

class MenuRun : public ::testing::Test {
protected:
    MenuRun() {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folder; the removal below clears what an earlier process with the same id may have left.
        dir = std::filesystem::temp_directory_path() /
              ("abc-menu-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        NewProcess();
        engine::Trace::SetQuiet(true);
    }
    ~MenuRun() override {
        engine::Trace::SetQuiet(false);
        // Puts the statics back to their starting values, so the next test in this process does
        // not inherit this one's choices, whatever fixture it uses.
        NewProcess();
        std::filesystem::remove_all(dir);
    }

    // What a new process starts with.
    static void NewProcess() {
        AppConstants::selectedCategoryType = CategoryType::ALPHABET;
        AppConstants::selectedSubCategoryType = SubCategoryType::UPPERCASE;
        AppConstants::selectedWorkSheetType = 0;
        AppConstants::Panels.reset();
        // Only a starting value: the start-up work of a run replaces it with false when the data
        // folder shows an earlier start.
        AppConstants::IS_FIRST_TIME = true;
        FirstScript::ResetForTests();
        ABC::Tracing::TutorialScript::firstAfterStartup = true;
        ABC::Tracing::TableShape::selectedShape.reset();
        ABC::Tracing::ShapesManager::shapeManagerReference.clear();
    }

    // Runs `script`, opening `scene` (empty: a cold start on the first scene); the exit status. `fresh` makes the
    // process-wide state start over, as a new app start does.
    int Run(const std::string& scene, const std::string& script, bool fresh = true) {
        // Pass false when the test has set statics such as Panels itself, because a reset here
        // would wipe them before the app reads them.
        if (fresh) NewProcess();
        // The unnamed stream is closed at the end of this statement, so the whole script is on
        // disk before the runner opens it.
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--script",
                                         (dir / "script.txt").string(), "--trace", (dir / "trace.jsonl").string(),
                                         "--now", "2026-03-02T09:00:00"};
        if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
        backends::LaunchOptions options;
        std::string error;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns int.
        EXPECT_TRUE(backends::ParseCommandLine(args, options, error)) << error;
        backends::RunnerHooks hooks;
        hooks.registerScenes = [scene](engine::SceneManager& manager) {
            return scenes::RegisterAppScenesFor(manager, scene);
        };
        hooks.screenshot = [](const std::string& file, std::string& why) {
            return backends::sdl::RenderScreenshot(engine::Engine::Current(), file, engine::Device::ScreenWidth(),
                                                   engine::Device::ScreenHeight(), why);
        };
        return backends::RunHeadless(options, hooks);
    }

    // A device that has run the app before: no first-run tutorial in the way.
    void SeenBefore() { StoreInt(AppConstants::FIRST_TIME_KEY, 1); }

    // Writes into the same preference file the runs use, so call it before Run. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void StoreInt(const std::string& key, int value) {
        engine::PreferenceStore store;
        ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
        store.SetInt(key, value);
        ASSERT_TRUE(store.Save());
    }
    std::optional<int> StoredInt(const std::string& key) {
        engine::PreferenceStore store;
        EXPECT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
        // A missing key gives nullopt, which keeps "never stored" apart from a stored 0; the
        // default passed to GetInt below is not reached.
        if (!store.HasKey(key)) return std::nullopt;
        return store.GetInt(key, 0);
    }
    std::optional<std::string> StoredText(const std::string& key) {
        engine::PreferenceStore store;
        EXPECT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
        if (!store.HasKey(key)) return std::nullopt;
        return store.GetString(key, "");
    }

    // An empty kind returns every line. A trace file that is absent gives an empty list, just like
    // a run that traced nothing, while a line that is not valid JSON throws and fails the test.
    std::vector<nlohmann::json> Trace(const std::string& kind = "") const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (kind.empty() || j["ev"] == kind) out.push_back(std::move(j));
        }
        return out;
    }
    std::vector<std::string> ScenesLoaded() const {
        std::vector<std::string> names;
        for (const auto& line : Trace("scene")) names.push_back(line["name"]);
        return names;
    }
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& line : Trace("analytics"))
            if (line["name"] == name) out.push_back(line);
        return out;
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    nlohmann::json Dump(const std::string& name) const {
        std::ifstream in(dir / name);
        return nlohmann::json::parse(in);
    }
    // Depth-first search that returns the first match, so a parent or an earlier sibling wins over
    // a later object of the same name. The result is JSON null when nothing matches, and callers
    // can test for that with is_null.
    static nlohmann::json FindInDump(const nlohmann::json& objects, const std::string& name) {
        for (const auto& o : objects) {
            if (o["name"] == name) return o;
            if (nlohmann::json found = FindInDump(o["children"], name); !found.is_null()) return found;
        }
        return nullptr;
    }

    // Root of one test's files. The data folder below it lives on from run to run, while the
    // script is rewritten and the trace holds only the latest run.
    std::filesystem::path dir;
};

}  // namespace menutest
