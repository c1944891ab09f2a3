#include "platform/backends/headless/headless_runner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/backends/app_host.h"
#include "platform/backends/headless/object_dump.h"
#include "platform/backends/headless/script.h"
#include "platform/backends/screen_point.h"
#include "platform/engine/device.h"
#include "platform/engine/trace.h"

namespace backends {
namespace {

class Runner final : public engine::FrameDriver {
public:
    Runner(engine::Engine& e, const LaunchOptions& o, const RunnerHooks& h) : engine_(e), options_(o), hooks_(h) {
        dt_ = 1.0f / static_cast<float>(o.fps);
        if (o.seconds) maxFrames_ = static_cast<long long>(std::llround(*o.seconds * o.fps));
    }

    bool StepFrame() override {
        if (Finished()) return false;
        engine_.Step(dt_);
        ++frames_;
        return !Finished();
    }
    float FrameDelta() const override { return dt_; }
    bool Finished() const { return engine_.QuitRequested() || (maxFrames_ >= 0 && frames_ >= maxFrames_); }

    int Run(const std::vector<ScriptCommand>& script) {
        for (const ScriptCommand& cmd : script) {
            if (Finished()) break;
            Execute(cmd);
        }
        if (options_.seconds)
            while (StepFrame()) {
            }
        else if (script.empty())
            StepFrame();
        if (!options_.screenshot.empty()) Screenshot(options_.screenshot, 0);
        return failures_ ? 1 : 0;
    }

private:
    engine::Vector2 ToEngine(double x, double y) const {
        return engine::Input::ScreenFromTopLeft({static_cast<float>(x), static_cast<float>(y)},
                                                static_cast<float>(engine::Device::ScreenHeight()));
    }
    void Fail(const ScriptCommand& cmd, const std::string& why) {
        ++failures_;
        engine::Trace::Error("script line " + std::to_string(cmd.line) + ": " + why);
    }
    void Frames(double seconds) {
        long long n = std::llround(seconds * options_.fps);
        for (long long i = 0; i < n && StepFrame(); ++i) {
        }
    }
    void Screenshot(const std::string& file, int line) {
        std::string error;
        if (!hooks_.screenshot) error = "screenshots are not available in this build";
        else if (hooks_.screenshot(file, error)) return;
        ++failures_;
        engine::Trace::Error((line ? "script line " + std::to_string(line) + ": " : std::string()) + "screenshot " +
                             file + ": " + error);
    }

    void Execute(const ScriptCommand& cmd) {
        using Kind = ScriptCommand::Kind;
        auto& input = engine_.input();
        const auto& n = cmd.numbers;
        switch (cmd.kind) {
            case Kind::Wait: Frames(n[0]); break;
            case Kind::Down:
                input.ReportPointerDown(ToEngine(n[0], n[1]));
                StepFrame();
                break;
            case Kind::Move:
                input.ReportPointerMove(ToEngine(n[0], n[1]));
                StepFrame();
                break;
            case Kind::Up:
                input.ReportPointerUp(input.PointerPosition());
                StepFrame();
                break;
            case Kind::Drag: {
                engine::Vector2 a = ToEngine(n[0], n[1]), b = ToEngine(n[2], n[3]);
                input.ReportPointerDown(a);
                if (!StepFrame()) break;
                long long steps = std::max(1LL, std::llround(n[4] * options_.fps));
                for (long long i = 1; i <= steps; ++i) {
                    input.ReportPointerMove(engine::Vector2::Lerp(a, b, static_cast<float>(i) / steps));
                    if (!StepFrame()) break;
                }
                break;
            }
            case Kind::Tap: {
                engine::GameObject* target = engine_.Find(cmd.text);
                if (!target) {
                    Fail(cmd, "tap: no active object named \"" + cmd.text + "\"");
                    break;
                }
                engine::Vector2 p = ScreenPointOf(*target);
                input.ReportPointerDown(p);
                if (!StepFrame()) break;
                input.ReportPointerUp(p);
                StepFrame();
                break;
            }
            case Kind::KeyBack:
                input.ReportBackKey();
                StepFrame();
                break;
            case Kind::Trace: {
                std::string error;
                if (!hooks_.trace)
                    Fail(cmd, "trace: this build has no tracing");
                else if (!hooks_.trace(n[0], *this, error))
                    Fail(cmd, "trace: " + error);
                break;
            }
            case Kind::Pause:
                engine::Trace::Emit("app", {{"action", "pause"}});
                engine_.SetPaused(true);
                break;
            case Kind::Resume:
                engine_.SetPaused(false);
                engine::Trace::Emit("app", {{"action", "resume"}});
                break;
            case Kind::Quit: engine::Device::Quit(); break;
            case Kind::Net: engine::Device::SetNetworkReachable(cmd.text == "on"); break;
            case Kind::Screenshot: Screenshot(cmd.text, cmd.line); break;
            case Kind::Dump: {
                std::ofstream out(cmd.text, std::ios::binary | std::ios::trunc);
                if (!out) {
                    Fail(cmd, "dump: cannot write \"" + cmd.text + "\"");
                    break;
                }
                out << DumpObjects(engine_).dump(2) << '\n';
                break;
            }
        }
    }

    engine::Engine& engine_;
    const LaunchOptions& options_;
    const RunnerHooks& hooks_;
    float dt_;
    long long frames_ = 0;
    long long maxFrames_ = -1;
    int failures_ = 0;
};

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

int StartError(const std::string& message) {
    std::fprintf(stderr, "abc-tracing: %s\n", message.c_str());
    return 2;
}

}  // namespace

int RunHeadless(const LaunchOptions& options, const RunnerHooks& hooks) {
    std::vector<ScriptCommand> script;
    if (!options.scriptFile.empty()) {
        std::string text, error;
        if (!ReadFile(options.scriptFile, text)) return StartError("cannot read the script \"" + options.scriptFile + "\"");
        if (!ParseScript(text, script, error)) return StartError(options.scriptFile + ": " + error);
    }

    LaunchOptions effective = options;
    if (effective.traceFile.empty()) effective.traceFile = "-";  // headless always writes its trace
    AppHost host;
    std::string error;
    if (!host.Setup(effective, error)) return StartError(error);
    engine::Engine& engine = host.Engine();

    std::string startup = hooks.registerScenes ? hooks.registerScenes(engine.Scenes()) : std::string();
    std::vector<std::string> scenes = engine.Scenes().SceneNames();
    if (scenes.empty()) return StartError("this build has no scenes registered, so there is nothing to run");
    std::string first = options.scene.empty() ? startup : options.scene;
    if (first.empty()) first = scenes.front();
    if (!engine.Scenes().HasScene(first)) {
        std::string known;
        for (auto& s : scenes) known += (known.empty() ? "" : ", ") + s;
        return StartError("no scene named \"" + first + "\" (scenes: " + known + ")");
    }
    engine.Scenes().LoadNow(first);

    Runner runner(engine, options, hooks);
    int status = runner.Run(script);
    host.Shutdown();
    return status;
}

}  // namespace backends
