#pragma once
// Carries out a checked script against a running app, one frame at a time, for both backends: the headless
// runner steps the engine alone, the desktop app also polls its window and presents each frame. Failed commands
// are reported as trace errors and counted; the rest of the script still runs.
#include <functional>
#include <string>
#include <vector>

#include "platform/backends/script.h"
#include "platform/backends/launch_options.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"

namespace backends {

struct RunnerHooks {
    // Registers the app's scenes; returns the start-up scene's name (empty when the build has no scenes).
    std::function<std::string(engine::SceneManager&)> registerScenes;
    // `trace [S]`: act out tracing of the shape in play; false with a reason when there is nothing to trace.
    std::function<bool(double secondsPerStroke, engine::FrameDriver& driver, std::string& error)> trace;
    // `screenshot FILE`: render the current frame to a PNG file.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // Once the first scene is built: false with a reason when it could not show what the command line asked
    // for (the run then does not start).
    std::function<bool(std::string& error)> checkStart;
};

class ScriptRunner final : public engine::FrameDriver {
public:
    // `step` runs one frame of `dt` seconds (engine step plus whatever the backend does around it).
    ScriptRunner(engine::Engine& engine, const LaunchOptions& options, const RunnerHooks& hooks,
                 std::function<void(float dt)> step);

    bool StepFrame() override;
    float FrameDelta() const override { return dt_; }
    bool Finished() const;

    // Runs every command, then (with --seconds) the remaining frames, then --screenshot; returns 0 or 1.
    int Run(const std::vector<ScriptCommand>& script);
    void Execute(const ScriptCommand& cmd);
    int Failures() const { return failures_; }

private:
    engine::Vector2 ToEngine(double x, double y) const;
    void Fail(const ScriptCommand& cmd, const std::string& why);
    void Frames(double seconds);
    void Screenshot(const std::string& file, int line);

    engine::Engine& engine_;
    const LaunchOptions& options_;
    const RunnerHooks& hooks_;
    std::function<void(float)> step_;
    float dt_;
    long long frames_ = 0;
    long long maxFrames_ = -1;
    int failures_ = 0;
};

// Reads and checks a script file; false with a one-line reason.
bool LoadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace backends
