/*
 * Follows the finger and stroke callbacks of the tracing controller and keeps at most one attempt
 * open, in `open_`. A press or a taken stroke opens it through Begin, moves and fill amounts go to
 * its builder, and End finishes it and passes it to the store. A static slot names the one active
 * recorder, and the engine hooks do nothing in any other.
 */
#include "progress/stroke_recorder.h"

#include <string>
#include <utility>

#include "platform/engine/camera.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "progress/progress_store.h"
#include "shell/local_storage.h"
#include "tracing/compound_shape.h"
#include "tracing/shape.h"
#include "tracing/shapes_manager.h"
#include "tracing/stroke_track.h"

namespace progress {
namespace {

using ABC::Tracing::CompoundShape;
using ABC::Tracing::GameManager;
using ABC::Tracing::Quillmere::Path;
using ABC::Tracing::Shape;

engine::Ref<StrokeRecorder>& ActiveSlot() {
    static engine::Ref<StrokeRecorder> active;
    return active;
}

// The shape's title: its object name up to the first "-".
std::string Title(const std::string& name) { return name.substr(0, name.find('-')); }

// Takes a world point into the frame's own units and drops z, so path points match the units the
// strokes are authored in.
Point2 Local(const engine::GameObject& frame, engine::Vector3 world) {
    const engine::Vector3 p = frame.transform().InverseTransformPoint(world);
    return {p.x, p.y};
}

double Now() {
    const engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->Time() : 0.0;
}

}  // namespace

StrokeRecorder* StrokeRecorder::AttachTo(engine::GameObject& persistentObject) {
    if (StrokeRecorder* live = ActiveSlot().Get()) return live;
    return persistentObject.AddComponent<StrokeRecorder>();
}

StrokeRecorder* StrokeRecorder::Active() { return ActiveSlot().Get(); }

void StrokeRecorder::OnCreate() {
    // A recorder that returns here stays on its object but never owns the slot, so its later hooks
    // return early as well.
    if (ActiveSlot() || GameManager::observer) return;  // someone keeps the record already
    ActiveSlot() = this;
    GameManager::observer = this;
}

void StrokeRecorder::OnDestroy() {
    // Without this check a quiet recorder being destroyed would clear the live one's slot and
    // observer.
    if (ActiveSlot().Get() != this) return;
    Flush();
    GameManager::observer = nullptr;
    ActiveSlot() = nullptr;
}

void StrokeRecorder::OnFrame(float) {
    if (ActiveSlot().Get() != this) return;
    if (ProgressStore* store = ProgressStore::Current(); store && store->HasReports()) store->WriteReports();
}

void StrokeRecorder::OnPause(bool paused) {
    // A phone app in the background is often killed there: what was traced goes to the disk first.
    if (paused && ActiveSlot().Get() == this) Flush();
}

void StrokeRecorder::OnQuit() {
    if (ActiveSlot().Get() == this) Flush();
}

void StrokeRecorder::Flush() {
    // Ended before the drain, so that the attempt is already with the store when it drains.
    if (open_) End(AttemptOutcome::Drained);
    if (ProgressStore* store = ProgressStore::Current()) store->Drain();
}

// Subtracted as doubles and narrowed afterwards, so a long engine time does not coarsen the short
// difference.
float StrokeRecorder::Since() const { return open_ ? static_cast<float>(Now() - open_->began) : 0.0f; }

void StrokeRecorder::Begin(const GameManager& controller, engine::Vector3 world, const Path* taken) {
    const Shape* shape = controller.shape.Get();
    if (!shape || shape->completed) return;
    const int index = shape->GetCurrentPathIndex();
    if (index < 0 || index >= static_cast<int>(shape->paths.size())) return;
    Path* due = shape->paths[static_cast<size_t>(index)].Get();
    // A stroke reported as taken must also be the due one, otherwise nothing opens.
    if (!due || (taken && taken != due)) return;
    const auto* track = due->gameObject()->GetComponent<ABC::Tracing::StrokeTrack>();
    engine::GameObject* frame = due->gameObject()->Parent();
    if (!track || !frame) return;
    const Point2 touch = Local(*frame, world);
    // A taken stroke skips the track test, as the controller has accepted it already.
    if (!taken && !IsOnTrack(track->stroke, touch)) return;

    StrokeAttempt head;
    head.catalogue = ABC::Tracing::ShapesManager::shapeManagerReference;
    head.shape = Title(shape->gameObject()->name);
    head.stroke = index;
    if (const CompoundShape* compound = GameManager::compoundShape.Get()) {
        // In a word the attempt carries the word's title and the letter's place, while the stroke
        // index stays the letter's own: the second stroke of the "a" in "cat" is shape "cat",
        // member 1, stroke 1.
        if (const int member = compound->GetShapeIndexByInstanceID(shape->GetInstanceID()); member >= 0) {
            head.shape = Title(compound->gameObject()->name);
            head.member = member;
        }
    }
    head.when = LocalStorage::FormatTime(engine::Device::Now());
    // The values follow the field order of Open. The touch is also the first `last`, so an attempt
    // that ends without a move still has an end position.
    open_.emplace(Open{&controller, due, frame, Now(), touch, AttemptBuilder(track->stroke, std::move(head), touch)});
    if (taken) open_->builder.Taken();
}

void StrokeRecorder::End(AttemptOutcome outcome) {
    if (!open_) return;
    // Finish must run before the reset, since both Since() and `last` read the open attempt.
    StrokeAttempt attempt = open_->builder.Finish(Since(), open_->last, outcome);
    open_.reset();
    if (ProgressStore* store = ProgressStore::Current()) store->Record(std::move(attempt));
}

void StrokeRecorder::OnFinger(const GameManager& controller, Finger finger, engine::Vector3 world) {
    if (finger == Finger::Down) {
        End(AttemptOutcome::Drained);  // a press whose lift never came (the app was away)
        Begin(controller, world, nullptr);
        return;
    }
    if (!open_ || open_->controller != &controller) return;
    const engine::GameObject* frame = open_->frame.Get();
    // The shape or stroke may be destroyed in mid-attempt; it then ends at the last position
    // known, as the new one can't be converted without the frame.
    if (!frame || !open_->stroke) {
        End(AttemptOutcome::Drained);
        return;
    }
    // Set before the lift is handled, so that the attempt ends where the finger left.
    open_->last = Local(*frame, world);
    if (finger == Finger::Up) {
        End(AttemptOutcome::Drained);
        return;
    }
    open_->builder.Moved(Since(), open_->last);
}

void StrokeRecorder::OnStrokeTaken(const GameManager& controller, const Path& stroke) {
    // The usual case: the press has opened the attempt already, and it is only marked as taken.
    if (open_ && open_->controller == &controller && open_->stroke.Get() == &stroke) {
        open_->builder.Taken();
        return;
    }
    // Taken without a touch of its own: the finger was already on its start as the stroke before completed.
    End(AttemptOutcome::Drained);
    // This callback brings no position, so the controller is asked where the finger is now; that
    // needs a camera.
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    Begin(controller, controller.GetCurrentPlatformClickPosition(*camera), &stroke);
}

void StrokeRecorder::OnStrokeFilled(const GameManager& controller, const Path& stroke, float amount) {
    if (open_ && open_->controller == &controller && open_->stroke.Get() == &stroke) open_->builder.Filled(amount);
}

void StrokeRecorder::OnStrokeCompleted(const GameManager& controller, const Path& stroke) {
    if (open_ && open_->controller == &controller && open_->stroke.Get() == &stroke)
        End(AttemptOutcome::Completed);
}

void StrokeRecorder::OnControllerGone(const GameManager& controller) {
    // `controller` is a plain pointer, so the attempt must not outlive the controller it points
    // to.
    if (open_ && open_->controller == &controller) End(AttemptOutcome::Drained);
}

}  // namespace progress
