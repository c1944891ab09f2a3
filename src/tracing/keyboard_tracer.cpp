#include "tracing/keyboard_tracer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/talker.h"
#include "platform/engine/engine.h"
#include "tracing/compound_shape.h"
#include "tracing/game_manager.h"
#include "tracing/shape.h"
#include "tracing/stroke_track.h"
#include "tracing/tracing_names.h"

namespace ABC::Tracing {
namespace {

unsigned Bit(size_t index) { return 1u << index; }

float StrokeLength(const StrokeParams& stroke) {
    switch (stroke.fillMethod) {
        case FillMethod::Linear: return Distance(stroke.start, stroke.end);
        case FillMethod::Radial: return stroke.radius * std::fabs(stroke.sweep) * DEG_TO_RAD;
        case FillMethod::Point: return 0;
    }
    return 0;
}

// The share of a full turn an arc's fill covers at its end.
float RadialRange(const StrokeParams& stroke) { return std::min(1.0f, std::fabs(stroke.sweep) / 360.0f); }

// The shape object in play as a whole: the compound of a word or a number, else the shape itself.
engine::GameObject* InPlay(const Shape& shape) {
    if (const CompoundShape* compound = GameManager::compoundShape.Get())
        if (compound->GetShapeIndexByInstanceID(shape.GetInstanceID()) >= 0) return compound->gameObject();
    return shape.gameObject();
}

Quillmere::Path* DueStroke(const Shape& shape) {
    const int index = shape.GetCurrentPathIndex();
    return index >= 0 && index < static_cast<int>(shape.paths.size()) ? shape.paths[index].Get() : nullptr;
}

}  // namespace

StrokeDirection ClassifyStroke(const StrokeParams& stroke) {
    switch (stroke.fillMethod) {
        case FillMethod::Radial: return StrokeDirection::Around;
        case FillMethod::Point: return StrokeDirection::Dot;
        case FillMethod::Linear: break;
    }
    const float dx = stroke.end.x - stroke.start.x, dy = stroke.end.y - stroke.start.y;
    if (std::fabs(dx) > std::fabs(dy)) return StrokeDirection::Across;
    if (dy > 0) return StrokeDirection::Up;
    // A line of no length has no way to go; it is drawn as a touch down.
    return StrokeDirection::Down;
}

const char* DirectionName(StrokeDirection direction) {
    switch (direction) {
        case StrokeDirection::Down: return "down";
        case StrokeDirection::Up: return "up";
        case StrokeDirection::Across: return "across";
        case StrokeDirection::Around: return "around";
        case StrokeDirection::Dot: return "dot";
    }
    return "down";
}

float FillAlong(const StrokeParams& stroke, float along) {
    along = std::clamp(along, 0.0f, 1.0f);
    switch (stroke.fillMethod) {
        case FillMethod::Linear: return along;  // the distance from the start over the length
        case FillMethod::Radial: return along * RadialRange(stroke);  // the angle travelled over a full turn
        case FillMethod::Point: return along;
    }
    return along;
}

float AlongForFill(const StrokeParams& stroke, float fill) {
    if (stroke.fillMethod == FillMethod::Radial) {
        const float range = RadialRange(stroke);
        return range > 0 ? std::clamp(fill / range, 0.0f, 1.0f) : 0.0f;
    }
    return std::clamp(fill, 0.0f, 1.0f);
}

float KeyboardPace::StrokeSeconds(const StrokeParams& stroke) {
    const float seconds = StrokeLength(stroke) / BOX_UNITS_PER_SECOND;
    return std::isfinite(seconds) ? std::max(MIN_STROKE_SECONDS, seconds) : MIN_STROKE_SECONDS;
}

bool KeyboardTracer::Drive(GameManager& controller, float dt) {
    Shape* shape = controller.shape.Get();
    if (!shape || shape->completed) return false;
    auto* tracer = controller.gameObject()->GetComponent<KeyboardTracer>();
    if (!tracer) {
        // Nothing of it exists until a key that traces is first pressed.
        const engine::Input& input = engine::Engine::Current().input();
        if (std::none_of(KEYS.begin(), KEYS.end(), [&](engine::Key k) { return input.GetKeyDown(k); })) return false;
        tracer = controller.gameObject()->AddComponent<KeyboardTracer>();
    }
    return tracer->Frame(controller, *shape, dt);
}

bool KeyboardTracer::Frame(GameManager& controller, Shape& shape, float dt) {
    const engine::Input& input = engine::Engine::Current().input();
    if (engine::GameObject* inPlay = InPlay(shape); armedOn_.Get() != inPlay) {
        // Another shape: keys still down from the last one do not carry over.
        armed_ = 0;
        armedOn_ = inPlay;
    }
    for (size_t i = 0; i < KEYS.size(); ++i) {
        if (input.GetKeyDown(KEYS[i]) && input.GetKey(KEYS[i])) armed_ |= Bit(i);
        if (!input.GetKey(KEYS[i])) armed_ &= ~Bit(i);
    }
    Quillmere::Path* due = armed_ && controller._isRunning ? DueStroke(shape) : nullptr;
    const StrokeTrack* track = due ? due->gameObject()->GetComponent<StrokeTrack>() : nullptr;
    if (!track || ((held_.Get() != due || controller.path.Get() != due) && !Take(controller, shape, *due))) {
        if (active_) LetGo(controller, shape);
        return false;
    }
    active_ = true;
    Advance(controller, shape, *due, track->stroke, dt);
    return true;
}

bool KeyboardTracer::Take(GameManager& controller, Shape& shape, Quillmere::Path& due) {
    engine::GameObject* marker = due.gameObject()->FindChild(Names::START);
    if (!marker) return false;
    engine::Hit2D touch;
    touch.gameObject = marker;
    touch.collider = marker->GetComponent<engine::Collider2D>();
    touch.tag = Names::START;
    touch.point = {marker->transform().Position().x, marker->transform().Position().y};
    const bool fresh = held_.Get() != &due;
    controller.OnStartHitCollider(touch);
    if (controller.path.Get() != &due) {
        held_ = nullptr;
        return false;
    }
    controller.hit2d = touch;
    shape.CancelAll();
    shape.DisableTracingHand();
    controller.EnableHand();
    held_ = &due;
    // A drain stopped part way goes on from what is left, as the stroke shows it.
    const StrokeTrack* track = due.gameObject()->GetComponent<StrokeTrack>();
    const engine::Image* fill = controller.pathFillImage.Get();
    along_ = track && fill ? AlongForFill(track->stroke, fill->FillAmount()) : 0;
    controller.ResetTargetQuarter();
    if (fresh && track) SayDirection(ClassifyStroke(track->stroke));
    return true;
}

void KeyboardTracer::Advance(GameManager& controller, Shape& shape, Quillmere::Path& path, const StrokeParams& stroke,
                             float dt) {
    engine::Image* image = controller.pathFillImage.Get();
    const StrokeTrack* track = path.gameObject()->GetComponent<StrokeTrack>();
    if (!image || !track) return;
    along_ = std::min(1.0f, along_ + std::max(0.0f, dt) / KeyboardPace::StrokeSeconds(stroke));
    // The cursor shows where a finger would be.
    const engine::Vector3 tip = track->WorldPoint(along_);
    controller.DrawHand(tip);
    controller._clickPostion = tip;
    if (path.fillMethod == FillMethod::Point) {
        // A dot is held a moment, so that it is seen and named, then filled at once as a touch fills it.
        if (along_ < 1) {
            image->SetFillAmount(along_);
            return;
        }
        held_ = nullptr;
        controller.PointFill();
    } else {
        controller.fillAmount = FillAlong(stroke, along_);
        image->SetFillAmount(controller.fillAmount);
        if (GameManager::observer) GameManager::observer->OnStrokeFilled(controller, path, controller.fillAmount);
        // Completing hands over the next stroke (or the next member of a compound); the next frame takes it.
        if (controller.fillAmount >= path.completeOffset) held_ = nullptr;
        controller.CheckPathComplete();
    }
    if (shape.completed && (!controller.shape || controller.shape->completed)) {
        // Nothing is left to trace: the cursor goes, as at the end of a traced shape.
        active_ = false;
        controller.DisableHand();
    }
}

void KeyboardTracer::LetGo(GameManager& controller, Shape& shape) {
    Quillmere::Path* held = held_.Get();
    held_ = nullptr;
    active_ = false;
    along_ = 0;
    if (held && controller.path.Get() == held) controller.ResetPath();
    controller.DisableHand();
    shape.ScheduleTracingHand(GameManager::HAND_RETURN_DELAY);
}

void KeyboardTracer::SayDirection(StrokeDirection direction) {
    const auto index = static_cast<size_t>(direction);
    if (!clipLooked_[index]) {
        clipLooked_[index] = true;
        clips_[index] = engine::Resources::LoadClip(std::string(DIRECTION_VOICES) + DirectionName(direction));
    }
    if (Talker* voice = Talker::Instance(); voice && clips_[index]) voice->PlayAudio(clips_[index]);
}

}  // namespace ABC::Tracing
