#pragma once
// The mini-game scenes ("GameMemory", "GameBlocks") in a test engine at 1280x800 on the app's own content, with
// the trace captured, the advert switches and the first-run flag as a fresh install has them, and a main menu
// to go home to. Pointer helpers press where the objects are on screen, as a child's finger would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backends/screen_point.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "scenes/app_scenes.h"
#include "scenes/persistent_objects.h"
#include "shell/app_constants.h"

namespace minigametest {

constexpr float DT = 1.0f / 60.0f;

class MiniGameScene : public ::testing::Test {
protected:
    MiniGameScene() {
        oldRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(std::string(ABC_SOURCE_DIR) + "/content");
        engine::Device::SetScreenSize(1280, 800);
        engine::Trace::SetQuiet(true);
        engine::Trace::SetClock([this] { return e.Time(); });
        engine::Trace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
        engine::PreferenceStore::Current().DeleteAll();
        engine::Random::Seed(11);
        FreshStart();
        scenes::RegisterAppScenes(e.Scenes());
        e.Scenes().RegisterScene(SceneNames::MAIN_SCENE, [] { scenes::BuildPersistentObjects(); });
    }
    ~MiniGameScene() override {
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetClock(nullptr);
        engine::Trace::SetQuiet(false);
        engine::PreferenceStore::Current().DeleteAll();
        engine::Device::Reset();
        engine::Random::Seed(engine::Random::DEFAULT_SEED);
        FreshStart();
        engine::Resources::SetContentRoot(oldRoot);
    }

    static void FreshStart() {
        AppConstants::IS_FIRST_TIME = true;
        AppConstants::ADS_LOCAL = AppConstants::ADS_REMOTE = true;
    }

    void Open(const char* scene) {
        e.Scenes().LoadNow(scene);
        e.Step(DT);
    }
    void Run(double seconds) {
        const double until = e.Time() + seconds;
        while (e.Time() < until - 1e-6) e.Step(DT);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = e.Time() + seconds;
        while (!done()) {
            if (e.Time() >= until) return false;
            e.Step(DT);
        }
        return true;
    }

    engine::Vector2 At(const std::string& name) {
        engine::GameObject* o = e.Find(name);
        EXPECT_NE(o, nullptr) << "no active " << name;
        return o ? backends::ScreenPointOf(*o) : engine::Vector2{};
    }
    // Down and up on the centre of the active object of that name.
    void Tap(const std::string& name) {
        const engine::Vector2 at = At(name);
        e.input().ReportPointerDown(at);
        e.Step(DT);
        e.input().ReportPointerUp(at);
        e.Step(DT);
    }
    // Presses at `from`, moves to `to` over `seconds` a frame at a time, and lets go there unless `hold`.
    void Drag(engine::Vector2 from, engine::Vector2 to, float seconds, bool hold = false) {
        e.input().ReportPointerDown(from);
        e.Step(DT);
        const int frames = std::max(1, static_cast<int>(seconds / DT));
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / frames;
            e.input().ReportPointerMove(from + (to - from) * t);
            e.Step(DT);
        }
        if (hold) return;
        e.input().ReportPointerUp(to);
        e.Step(DT);
    }

    std::vector<nlohmann::json> Lines(const std::string& kind, const std::string& action = "") const {
        std::vector<nlohmann::json> out;
        for (const auto& l : trace)
            if (l.value("ev", "") == kind && (action.empty() || l.value("action", "") == action)) out.push_back(l);
        return out;
    }
    std::vector<nlohmann::json> AdvertAsks() const {
        std::vector<nlohmann::json> out;
        for (const auto& l : Lines("ad", "ask")) out.push_back(l);
        return out;
    }
    // Plays of a clip (any source) at or after `from`.
    int PlaysOf(const std::string& clip, double from = 0) const {
        int n = 0;
        for (const auto& l : Lines("audio", "play"))
            if (l["clip"] == clip && l["t"].get<double>() >= from - 1e-9) ++n;
        return n;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& l : Lines("error")) out.push_back(l["message"]);
        return out;
    }

    engine::Engine e;
    std::vector<nlohmann::json> trace;
    std::string oldRoot;
};

}  // namespace minigametest
