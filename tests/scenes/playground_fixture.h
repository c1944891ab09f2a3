/*
 * Runs the Playground inside a test and records what it does. PlaygroundScene owns an engine and
 * points the process-wide trace and device at it; a test loads a shape, then steps the engine
 * itself or hands an EngineDriver to the tracer. Trace lines gather in one list, in order, to be
 * filtered by kind. The destructor puts the shared state back, so only one fixture should live at
 * a time.
 */
#pragma once
// The Playground scene in a test engine: the app's scenes registered, a 1280x800 screen, a record of the trace,
// and a frame driver that steps the engine the way the runner does for `trace`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/trace.h"
#include "scenes/app_scenes.h"
#include "scenes/playground_scene.h"
#include "scenes/playground_settings.h"

namespace scenestest {

class EngineDriver : public engine::FrameDriver {
public:
    EngineDriver(engine::Engine& e, float dt) : e_(e), dt_(dt) {}
    bool StepFrame() override {
        e_.Step(dt_);
        ++frames;
        if (afterFrame) afterFrame();
        return true;
    }
    float FrameDelta() const override { return dt_; }

    std::function<void()> afterFrame;
    long frames = 0;

private:
    engine::Engine& e_;
    float dt_;
};

class PlaygroundScene {
public:
    PlaygroundScene() {
        engine::Device::SetScreenSize(1280, 800);
        engine::Trace::SetQuiet(true);
        engine::Trace::SetClock([this] { return e.Time(); });
        engine::Trace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
        scenes::RegisterAppScenes(e.Scenes());
    }
    ~PlaygroundScene() {
        // The sink and the clock capture this, so they go first: a line written while the members
        // are being destroyed would reach a dead list.
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetClock(nullptr);
        engine::Trace::SetQuiet(false);
        scenes::PlaygroundSettings::SetShape(scenes::PlaygroundSettings::DEFAULT_SHAPE);
        engine::PreferenceStore::Current().DeleteAll();
        engine::Device::Reset();
    }

    // The choice is set before the load, which acts on it. Null if the manager in play is not a
    // Playground.
    scenes::Playground* Load(const std::string& shape) {
        scenes::PlaygroundSettings::SetShape(shape);
        e.Scenes().LoadNow(scenes::PLAYGROUND_SCENE);
        return dynamic_cast<scenes::Playground*>(ABC::Tracing::GameManager::instance.Get());
    }

    std::vector<nlohmann::json> Lines(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& l : trace)
            if (l.value("ev", "") == kind) out.push_back(l);
        return out;
    }

    engine::Engine e;
    std::vector<nlohmann::json> trace;
};

}  // namespace scenestest
