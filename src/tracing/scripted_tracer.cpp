/*
 * Plays a finger along strokes by reporting pointer events and stepping the frame driver after
 * them. TraceShapeInPlay repeatedly asks the controller's shape for its first incomplete stroke,
 * presses, follows the stroke's track and checks that it completed; TraceStroke does one press,
 * move and release without that check. Finger owns the pointer state, and FramesFor turns seconds
 * into steps. Since a stepped frame can destroy objects, state is read again through references
 * after stepping. Errors travel back as false plus a text.
 */
#include "tracing/scripted_tracer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "tracing/game_manager.h"
#include "tracing/stroke_track.h"

namespace ABC::Tracing {
namespace {

constexpr int MAX_STROKES = 10000;  // a shape that never finishes must not hang the run

const char* const RUN_ENDED = "the run ended before the tracing was done";

// The finger: every report is followed by exactly one frame.
class Finger {
public:
    explicit Finger(engine::FrameDriver& driver) : driver_(driver) {}

    bool IsDown() const { return down_; }

    // A pointer left down by an earlier command would turn the first press into a mere move: lift it first.
    bool LiftEarlierPointer(std::string& error) {
        // Asks the engine's input, not `down_`, because the pointer may have been pressed by
        // something other than this Finger. Costs a frame only if there was one to lift.
        engine::Input& input = engine::Engine::Current().input();
        if (!input.GetPointer()) return true;
        input.ReportPointerUp(input.PointerPosition());
        return Step(error);
    }

    bool Press(engine::Vector3 world, std::string& error) {
        // The position is worked out before anything is reported, so a missing camera fails
        // without a half-made press.
        if (!ToScreen(world, error)) return false;
        engine::Engine::Current().input().ReportPointerDown(screen_);
        // Set before the frame is stepped: if the run ends in that frame, LiftQuietly still knows
        // there is a press to lift.
        down_ = true;
        return Step(error);
    }
    bool MoveTo(engine::Vector3 world, std::string& error) {
        if (!ToScreen(world, error)) return false;
        engine::Engine::Current().input().ReportPointerMove(screen_);
        return Step(error);
    }
    bool Release(std::string& error) {
        // Nothing held counts as success and uses no frame, so callers may release without asking
        // first.
        if (!down_) return true;
        engine::Engine::Current().input().ReportPointerUp(screen_);
        // Cleared before the step, so a run that ends here does not get a second pointer-up from
        // LiftQuietly.
        down_ = false;
        return Step(error);
    }
    // A finger still down when tracing gives up is lifted without waiting for the frame.
    void LiftQuietly() {
        if (down_) engine::Engine::Current().input().ReportPointerUp(screen_);
        down_ = false;
    }

private:
    bool ToScreen(engine::Vector3 world, std::string& error) {
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera) {
            error = "there is no main camera to trace through";
            return false;
        }
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        // Kept as a member because the release is reported at the last place pressed or moved to.
        screen_ = {s.x, s.y};
        return true;
    }
    bool Step(std::string& error) {
        if (driver_.StepFrame()) return true;
        error = RUN_ENDED;
        return false;
    }

    engine::FrameDriver& driver_;
    engine::Vector2 screen_{};
    bool down_ = false;
};

// At least one frame, however short the time. One second at a frame time of 0.02 gives 50 frames,
// and 0 seconds gives 1. The floor of 1e-6 prevents a division by zero. A Point stroke needs no
// gradual movement, so its single step goes straight to the far end.
int FramesFor(const Quillmere::Path& path, double seconds, const engine::FrameDriver& driver) {
    if (path.fillMethod == FillMethod::Point) return 1;
    const double dt = std::max(1e-6, static_cast<double>(driver.FrameDelta()));
    return std::max(1, static_cast<int>(std::lround(seconds / dt)));
}

// Moves along the track, one frame per step (the press point excluded). Any frame may take the stroke away (a
// key that changes the shape, a scene change), so the track is looked up again before every step.
bool Follow(Finger& finger, const engine::Ref<const StrokeTrack>& track, int frames, bool backwards,
            std::string& error) {
    // Starts at 1 because the press already covered the first point. Four frames give 0.25, 0.5,
    // 0.75 and 1 along the track, or 0.75, 0.5, 0.25 and 0 when backwards.
    for (int i = 1; i <= frames; ++i) {
        const StrokeTrack* t = track.Get();
        if (!t) {
            error = "the stroke went away while it was traced";
            return false;
        }
        const float along = static_cast<float>(i) / static_cast<float>(frames);
        if (!finger.MoveTo(t->WorldPoint(backwards ? 1 - along : along), error)) return false;
    }
    return true;
}

std::string Describe(const Shape& shape, const Quillmere::Path& path) {
    return shape.gameObject()->name + " " + path.gameObject()->name;
}

}  // namespace

bool TraceStroke(const Quillmere::Path& path, double seconds, bool backwards, engine::FrameDriver& driver,
                 std::string& error) {
    const StrokeTrack* track = path.gameObject()->GetComponent<StrokeTrack>();
    if (!track) {
        error = path.gameObject()->name + " has no track to follow";
        return false;
    }
    const int frames = FramesFor(path, seconds, driver);
    // Follow gets this reference, which turns null if the stroke is destroyed, instead of the raw
    // pointer.
    const engine::Ref<const StrokeTrack> alive = track;
    // Read before any frame is stepped, because lifting an earlier pointer may already run one in
    // which the track goes away.
    const engine::Vector3 start = track->WorldPoint(backwards ? 1.0f : 0.0f);
    Finger finger(driver);
    // The chain stops at the first failure, which has already written its reason to `error`.
    const bool ok = finger.LiftEarlierPointer(error) && finger.Press(start, error) &&
                    Follow(finger, alive, frames, backwards, error) && finger.Release(error);
    if (!ok) finger.LiftQuietly();
    return ok;
}

bool TraceShapeInPlay(double secondsPerStroke, engine::FrameDriver& driver, std::string& error) {
    // A copy of the reference, tested again in each round, so a controller that goes away is
    // noticed and a different one is not picked up.
    const engine::Ref<GameManager> controller = GameManager::instance;
    if (!controller) {
        error = "nothing is in play: there is no tracing controller";
        return false;
    }
    if (!controller->shape) {
        error = "nothing is in play: no shape is being traced";
        return false;
    }
    Finger finger(driver);
    // An empty reason means that a Finger call or Follow has already filled in `error`, so that
    // text is kept. The finger is lifted in either case.
    auto fail = [&finger](std::string& why, std::string reason) {
        finger.LiftQuietly();
        if (!reason.empty()) why = std::move(reason);
        return false;
    };
    if (!finger.LiftEarlierPointer(error)) return false;
    // Each round reads the shape afresh, because completing one member of a compound can put the
    // next one in play.
    for (int strokes = 0;; ++strokes) {
        GameManager* gm = controller.Get();
        if (!gm) return fail(error, "the tracing controller went away while tracing");
        Shape* shape = gm->shape.Get();
        if (!shape) return fail(error, "the shape in play went away while tracing");
        const CompoundShape* compound = GameManager::compoundShape.Get();
        if (shape->completed) {
            // A shape on its own, or the last one of a finished compound, ends the run. A
            // completed shape still in play while its compound is unfinished means the controller
            // did not move on, and looping further would find no stroke.
            if (!compound || compound->IsCompleted()) break;
            return fail(error, compound->gameObject()->name + ": the next member was not taken up");
        }
        if (strokes >= MAX_STROKES) return fail(error, shape->gameObject()->name + " never completes");
        const int index = shape->GetCurrentPathIndex();
        Quillmere::Path* path = index >= 0 ? shape->paths[index].Get() : nullptr;
        // Covers both an index of -1 and an empty entry.
        if (!path) return fail(error, shape->gameObject()->name + " has no stroke left to trace but is not complete");
        const StrokeTrack* track = path->gameObject()->GetComponent<StrokeTrack>();
        if (!track) return fail(error, Describe(*shape, *path) + " has no track to follow");
        // Every frame below may destroy the stroke: from here on only these references are trusted.
        const std::string name = Describe(*shape, *path);
        const engine::Ref<Quillmere::Path> due = path;
        const engine::Ref<const StrokeTrack> dueTrack = track;
        const engine::Vector3 start = track->WorldPoint(0);
        const int frames = FramesFor(*path, secondsPerStroke, driver);

        // The controller may have taken this stroke while the finger was finishing the one before.
        // Pressing again would break that hold, so the finger simply moves on from where it is.
        const bool alreadyHeld = finger.IsDown() && gm->path.Get() == path;
        // Release comes first because the finger may still be down for another stroke; the press
        // after it is then a real press, not a move.
        if (!alreadyHeld && !(finger.Release(error) && finger.Press(start, error))) return fail(error, "");
        if (!Follow(finger, dueTrack, frames, false, error)) return fail(error, "");
        // Checked apart from completion: a stroke destroyed in the last frame of Follow is not
        // noticed there, and `due` must be alive before it is read.
        if (!due) return fail(error, name + " went away while it was traced");
        if (!due->completed) return fail(error, name + " did not complete when traced to its end");
        // Lift unless the next stroke was taken on the way.
        gm = controller.Get();
        // A stroke in the controller's hand keeps the finger down, and the next round decides
        // whether it is the due one. With no stroke held, or no controller, the finger is lifted.
        if (!(gm && gm->path) && !finger.Release(error)) return fail(error, "");
    }
    // The loop can break with the finger still down, so the last lift happens here.
    return finger.Release(error) || fail(error, "");
}

}  // namespace ABC::Tracing
