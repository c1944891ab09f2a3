/*
 * Plays parsed commands against the engine, using frames of one fixed length. Commands that need
 * engine time go through StepFrame, the single place where a frame is run and counted and where
 * the limit and a quit request are checked. Input is reported to the engine before the frame meant
 * to see it. A command that fails is traced and counted, the rest still run, and the count decides
 * the exit status. LoadScript, at the end, reads and parses the file beforehand and needs no
 * runner.
 */
#include "platform/backends/script_runner.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/backends/object_dump.h"
#include "platform/backends/screen_point.h"
#include "platform/backends/whole_file.h"
#include "platform/engine/device.h"
#include "platform/engine/trace.h"
#include "platform/firebase_messaging.h"

namespace backends {
namespace {

// Empty for names outside the table, such as "back" or "enter"; Execute uses that to fall through
// to its other key cases.
std::optional<engine::Key> HeldKey(const std::string& name) {
    for (const HeldKeyName& k : HELD_KEYS)
        if (name == k.name) return k.key;
    return std::nullopt;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, const LaunchOptions& options, const RunnerHooks& hooks,
                           std::function<void(float)> step)
    : engine_(engine), options_(options), hooks_(hooks), step_(std::move(step)) {
    dt_ = 1.0f / static_cast<float>(options.fps);
    // Time becomes a frame count once, so the limit does not suffer from summed rounding: 2.5
    // seconds at 60 fps is 150 frames. Finished() takes a negative maxFrames_ as no limit.
    if (options.seconds) maxFrames_ = static_cast<long long>(std::llround(*options.seconds * options.fps));
}

bool ScriptRunner::Finished() const {
    return engine_.QuitRequested() || (maxFrames_ >= 0 && frames_ >= maxFrames_);
}

// False means stop, whether or not a frame was run: with a limit of 3, the third call steps and
// returns false, and a fourth returns false without stepping.
bool ScriptRunner::StepFrame() {
    if (Finished()) return false;
    step_(dt_);
    ++frames_;
    return !Finished();
}

int ScriptRunner::Run(const std::vector<ScriptCommand>& script) {
    for (const ScriptCommand& cmd : script) {
        if (Finished()) break;
        Execute(cmd);
    }
    // With --seconds the run is filled up to the limit after the script, and a longer script is
    // cut off at it. Without it, the run ends with the last command, though an empty script still
    // gets one frame.
    if (options_.seconds)
        while (StepFrame()) {
        }
    else if (script.empty())
        StepFrame();
    if (!options_.screenshot.empty()) Screenshot(options_.screenshot, 0);
    return failures_ ? 1 : 0;
}

// The height is read at each call, not stored, so the conversion uses the screen's current size.
engine::Vector2 ScriptRunner::ToEngine(double x, double y) const {
    return engine::Input::ScreenFromTopLeft({static_cast<float>(x), static_cast<float>(y)},
                                            static_cast<float>(engine::Device::ScreenHeight()));
}

void ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& why) {
    ++failures_;
    engine::Trace::Error("script line " + std::to_string(cmd.line) + ": " + why);
}

void ScriptRunner::Frames(double seconds) {
    // Rounded to the nearest frame: at 60 fps `wait 0.5` is 30 frames, while `wait 0.004` comes to
    // 0.24 and runs none.
    long long n = std::llround(seconds * options_.fps);
    for (long long i = 0; i < n && StepFrame(); ++i) {
    }
}

void ScriptRunner::Screenshot(const std::string& file, int line) {
    std::string error;
    if (!hooks_.screenshot)
        error = "screenshots are not available in this build";
    else if (hooks_.screenshot(file, error))
        return;
    ++failures_;
    engine::Trace::Error((line ? "script line " + std::to_string(line) + ": " : std::string()) + "screenshot " + file +
                         ": " + error);
}

void ScriptRunner::Execute(const ScriptCommand& cmd) {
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
            // `up` has no coordinates, so the release happens wherever the pointer was last
            // reported.
            input.ReportPointerUp(input.PointerPosition());
            StepFrame();
            break;
        case Kind::Drag: {
            engine::Vector2 a = ToEngine(n[0], n[1]), b = ToEngine(n[2], n[3]);
            input.ReportPointerDown(a);
            if (!StepFrame()) break;
            // At least one step, so that a drag of 0 seconds still reaches its end and the
            // division below is never by zero. One second at 60 fps gives 60 moves: the 30th is
            // halfway and the 60th lands on `b`. The pointer stays down afterwards; the script
            // needs an `up` to release it.
            long long steps = std::max(1LL, std::llround(n[4] * options_.fps));
            for (long long i = 1; i <= steps; ++i) {
                input.ReportPointerMove(engine::Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)));
                if (!StepFrame()) break;
            }
            break;
        }
        case Kind::Tap: {
            // Looked up when the command runs, so earlier commands may have brought the object
            // into being. When it is missing no frame is stepped.
            engine::GameObject* target = engine_.Find(cmd.text);
            if (!target) {
                Fail(cmd, "tap: no active object named \"" + cmd.text + "\"");
                break;
            }
            // The point is worked out once, before the press. The frame in between may move or
            // destroy the object, so `target` must not be used after it; the release goes to the
            // same point.
            engine::Vector2 p = ScreenPointOf(*target);
            input.ReportPointerDown(p);
            if (!StepFrame()) break;
            input.ReportPointerUp(p);
            StepFrame();
            break;
        }
        case Kind::Key:
            // Table keys are tried first, the text and focus keys next. The last else stands for
            // "back", the only other name ParseScript lets through.
            if (const std::optional<engine::Key> key = HeldKey(cmd.text)) {
                if (cmd.keyAction == ScriptCommand::KeyAction::Hold)
                    input.ReportKeyDown(*key);
                else if (cmd.keyAction == ScriptCommand::KeyAction::Release)
                    input.ReportKeyUp(*key);
                else {  // down and up in this one frame
                    input.ReportKeyDown(*key);
                    input.ReportKeyUp(*key);
                }
            } else if (cmd.text == "backspace")
                input.ReportTextKey(engine::TextEdit::Kind::Backspace);
            else if (cmd.text == "enter")
                input.ReportTextKey(engine::TextEdit::Kind::Enter);
            else if (cmd.text == "tab")
                input.ReportKey(engine::Key::Tab);
            else if (cmd.text == "shift-tab")
                input.ReportKey(engine::Key::ShiftTab);
            else
                input.ReportBackKey();
            StepFrame();
            break;
        case Kind::Type:
            input.ReportText(cmd.text);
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
            // The order is mirrored on resume: "pause" is traced before the switch and "resume"
            // after it, so anything traced during either switch falls between the two lines.
            // Neither command steps a frame.
            engine::Trace::Emit("app", {{"action", "pause"}});
            engine_.SetPaused(true);
            break;
        case Kind::Resume:
            engine_.SetPaused(false);
            engine::Trace::Emit("app", {{"action", "resume"}});
            break;
        case Kind::Quit: engine::Device::Quit(); break;
        case Kind::Net: engine::Device::SetNetworkReachable(cmd.text == "on"); break;
        case Kind::Push:
            // The local push client takes it from the queue within the frame (once a handler listens).
            platform::LocalMessageQueue().push_back(cmd.entries);
            StepFrame();
            break;
        case Kind::Screenshot: Screenshot(cmd.text, cmd.line); break;
        case Kind::Dump: {
            std::string error;
            // With the `replace` handler, a name that is not valid UTF-8 is written with
            // replacement characters; the default handler would throw and end the run.
            const std::string text =
                DumpObjects(engine_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
            if (!WriteWholeFile(cmd.text, text, error)) Fail(cmd, "dump: " + error);
            break;
        }
    }
}

bool LoadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    std::string source, why;
    if (!ReadWholeFile(path, source, why)) {
        error = "the script: " + why;
        return false;
    }
    if (!ParseScript(source, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace backends
