#pragma once
// Runs the headless runner in-process on the stand-in scenes of shell_test_scenes.h: a script in, the trace,
// dumps and screenshots out, each run in a fresh data folder of its own (kept across the runs of one test,
// as a device keeps its data across app starts).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backends/headless/headless_runner.h"
#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/device.h"
#include "platform/engine/trace.h"
#include "scenes/persistent_objects.h"
#include "shell/app_constants.h"
#include "shell_test_scenes.h"

namespace shelltest {

class NavigationRun : public ::testing::Test {
protected:
    NavigationRun() {
        dir = std::filesystem::temp_directory_path() /
              ("abc-nav-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ResetSelection();
        engine::Trace::SetQuiet(true);
    }
    ~NavigationRun() override {
        engine::Trace::SetQuiet(false);
        ResetSelection();
        std::filesystem::remove_all(dir);
    }

    // The process-wide selection as a fresh start has it.
    static void ResetSelection() {
        AppConstants::selectedCategoryType = CategoryType::ALPHABET;
        AppConstants::selectedSubCategoryType = SubCategoryType::UPPERCASE;
        AppConstants::selectedWorkSheetType = 0;
        AppConstants::Panels.reset();
    }

    // Runs `script` with the first scene `scene`; the exit status.
    int Run(const std::string& scene, const std::string& script, std::vector<std::string> extra = {}) {
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--script",
                                         (dir / "script.txt").string(), "--trace", (dir / "trace.jsonl").string(),
                                         "--scene", scene, "--now", now};
        args.insert(args.end(), extra.begin(), extra.end());
        backends::LaunchOptions options;
        std::string error;
        EXPECT_TRUE(backends::ParseCommandLine(args, options, error)) << error;
        backends::RunnerHooks hooks;
        const std::vector<std::string> pictures = loadingPictures;
        hooks.registerScenes = [pictures](engine::SceneManager& manager) {
            RegisterTestScenes(manager, pictures);
            return std::string(SceneNames::MAIN_SCENE);
        };
        hooks.screenshot = [](const std::string& file, std::string& why) {
            return backends::sdl::RenderScreenshot(engine::Engine::Current(), file, engine::Device::ScreenWidth(),
                                                   engine::Device::ScreenHeight(), why);
        };
        return backends::RunHeadless(options, hooks);
    }

    // Trace lines of the last run, of one kind or all.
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
    std::string File(const std::string& name) const { return (dir / name).string(); }
    nlohmann::json Dump(const std::string& name) const {
        std::ifstream in(dir / name);
        return nlohmann::json::parse(in);
    }
    // The object of that name anywhere in a dump, or null.
    static nlohmann::json FindInDump(const nlohmann::json& objects, const std::string& name) {
        for (const auto& o : objects) {
            if (o["name"] == name) return o;
            if (nlohmann::json found = FindInDump(o["children"], name); !found.is_null()) return found;
        }
        return nullptr;
    }

    std::filesystem::path dir;
    std::string now = "2026-03-02T09:00:00";
    std::vector<std::string> loadingPictures = scenes::PersistentObjects::LoadingPictures();
};

}  // namespace shelltest
