/*
 * Turns a running clock into the hand's local position on the track of the parent Shape's current
 * path, restarting the clock whenever that path changes.
 */
#include "tracing/tracing_hand_guide.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "shell/my_user_settings.h"
#include "tracing/shape.h"
#include "tracing/stroke_track.h"

namespace ABC::Tracing {

void TracingHandGuide::OnEnable() {
    time_ = 0;
    // No path has index -1, so the next Follow() that finds a track sets the stroke's animator
    // bool again.
    shownIndex_ = -1;
    Follow();
}

void TracingHandGuide::OnFrame(float dt) {
    time_ += dt;
    Follow();
}

void TracingHandGuide::Follow() {
    // A negative x scale mirrors the picture and, through the scale below, its fingertip.
    engine::Vector3 scale = gameObject()->transform().LocalScale();
    // Flips only when the sign disagrees with the setting, so running this every frame does not
    // flip it back.
    if ((scale.x < 0) != MyUserSettings::IsLeftHanded()) {
        scale.x = -scale.x;
        gameObject()->transform().SetLocalScale(scale);
    }
    engine::GameObject* parent = gameObject()->Parent();
    Shape* shape = parent ? parent->GetComponent<Shape>() : nullptr;
    if (!shape) return;
    const int index = shape->GetCurrentPathIndex();
    if (index < 0) return;
    Quillmere::Path* path = shape->paths[index].Get();
    const StrokeTrack* track = path ? path->gameObject()->GetComponent<StrokeTrack>() : nullptr;
    if (!track) return;
    if (index != shownIndex_) {
        shownIndex_ = index;
        time_ = 0;
        if (shape->animator) shape->animator->SetBool(shape->StrokeParameter(*path), true);
    }
    const float cycle = DEMO_SECONDS + PAUSE_SECONDS;
    // The clamp rests the hand at the stroke's end during the pause: 1.6 s gives t = 1, while 2.55
    // s is 0.75 s into the second cycle, so t = 0.5.
    const float t = std::min(1.0f, std::fmod(time_, cycle) / DEMO_SECONDS);
    const Point2 p = PointOnStroke(track->stroke, t);
    gameObject()->transform().SetLocalPosition(
        {p.x - fingertip.x * scale.x, p.y - fingertip.y * scale.y, gameObject()->transform().LocalPosition().z});
}

}  // namespace ABC::Tracing
