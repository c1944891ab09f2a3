/*
 * Turns a stream of finger positions into one StrokeAttempt. The constructor judges the touch and
 * stores it as the path's first point at time 0. Each Moved then compares the new position with
 * the previous one to count slips and add up travel each way, and hands the point to Keep for
 * thinning. Finish passes the last position through Moved, settles the verdict and moves the
 * record out, so a builder serves one attempt.
 */
#include "progress/attempt_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace progress {

using ABC::Tracing::Distance;
using ABC::Tracing::FillMethod;

// The start marker is tested first and wins where the two zones overlap. When start and end
// coincide, toEnd is never less than toStart, so such a stroke never yields AtEnd.
StartPlace StartPlaceOf(const StrokeParams& stroke, Point2 p) {
    const float toStart = Distance(p, stroke.start);
    if (toStart <= stroke.startMarkerRadius) return StartPlace::AtStart;
    const float toEnd = Distance(p, stroke.end);
    if (toEnd <= END_REACH && toEnd < toStart) return StartPlace::AtEnd;
    return StartPlace::OnTrack;
}

bool IsOnTrack(const StrokeParams& stroke, Point2 p) {
    if (Distance(p, stroke.start) <= stroke.startMarkerRadius) return true;
    return std::any_of(stroke.colliders.begin(), stroke.colliders.end(),
                       [p](const ABC::Tracing::BodyCollider& c) { return c.Contains(p); });
}

float AlongTrack(const StrokeParams& stroke, Point2 from, Point2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    switch (stroke.fillMethod) {
        case FillMethod::Linear: {
            const float length = Distance(stroke.start, stroke.end);
            if (length <= 0) return 0;
            // The move projected on the stroke's direction. For a stroke from (0, 1) to (0, 0), a
            // move from (0, 0.8) to (0, 0.5) gives 0.3, and the reverse move gives -0.3.
            return (dx * (stroke.end.x - stroke.start.x) + dy * (stroke.end.y - stroke.start.y)) / length;
        }
        case FillMethod::Radial: {
            const float rx = to.x - stroke.position.x, ry = to.y - stroke.position.y;
            const float r = std::hypot(rx, ry);
            if (r <= 0) return 0;
            // The drawing direction at the finger: a quarter turn from the radius, the way the arc sweeps.
            const float turn = stroke.sweep < 0 ? -1.0f : 1.0f;
            return (dx * (-ry / r) + dy * (rx / r)) * turn;
        }
        case FillMethod::Point: break;
    }
    return 0;
}

AttemptBuilder::AttemptBuilder(const StrokeParams& stroke, StrokeAttempt head, Point2 touch)
    : stroke_(stroke), attempt_(std::move(head)), last_(touch) {
    attempt_.start = StartPlaceOf(stroke_, touch);
    attempt_.wrongWay = false;
    attempt_.slidOff = 0;
    attempt_.path.clear();
    // Set from the touch, so one that lands off the track is not counted as a slip.
    onTrack_ = IsOnTrack(stroke_, touch);
    Keep(0, touch);
}

void AttemptBuilder::Taken() { attempt_.start = StartPlace::AtStart; }

// Keeps the peak, so a fill that drains away again still rules out the wrong way in Finish.
void AttemptBuilder::Filled(float amount) { fill_ = std::max(fill_, amount); }

void AttemptBuilder::Moved(float seconds, Point2 at) {
    const bool onTrack = IsOnTrack(stroke_, at);
    // Only the step from on to off counts: staying off for many moves is still one slip.
    if (onTrack_ && !onTrack) ++attempt_.slidOff;
    // Only movement on the track says which way the child goes along it.
    if (onTrack_ && onTrack) {
        const float along = AlongTrack(stroke_, last_, at);
        (along >= 0 ? forward_ : backward_) += std::fabs(along);
    }
    onTrack_ = onTrack;
    last_ = at;
    Keep(seconds, at);
}

StrokeAttempt AttemptBuilder::Finish(float seconds, Point2 at, AttemptOutcome outcome) {
    Moved(seconds, at);
    // Make sure the path ends when the attempt does, however thin it was kept.
    if (!attempt_.path.empty() && attempt_.path.back().t < seconds && attempt_.path.size() < MAX_PATH_POINTS)
        attempt_.path.push_back({seconds, at.x, at.y});
    else if (!attempt_.path.empty() && attempt_.path.back().t < seconds)
        attempt_.path.back() = {seconds, at.x, at.y};
    attempt_.seconds = std::max(0.0f, seconds);
    attempt_.outcome = outcome;
    // With no fill, 0.15 back and 0.05 forward is the wrong way; 0.08 back is too little to judge.
    attempt_.wrongWay = fill_ <= NO_FILL && backward_ > WRONG_WAY_DISTANCE && backward_ > forward_;
    return std::move(attempt_);
}

void AttemptBuilder::Keep(float seconds, Point2 at) {
    std::vector<PathPoint>& path = attempt_.path;
    if (!path.empty()) {
        const PathPoint& last = path.back();
        const bool still = std::fabs(last.x - at.x) < STILL && std::fabs(last.y - at.y) < STILL;
        // A resting finger keeps the point where it came to rest and the latest one, so a replay waits there.
        if (still && path.size() >= 2) {
            const PathPoint& before = path[path.size() - 2];
            if (std::fabs(before.x - at.x) < STILL && std::fabs(before.y - at.y) < STILL) {
                // Done before the gap and size limits, so a rest is still timed when the path is
                // full.
                path.back().t = seconds;
                return;
            }
        }
        if (seconds - last.t < MIN_POINT_GAP) return;
        if (path.size() >= MAX_PATH_POINTS) return;
    }
    path.push_back({seconds, at.x, at.y});
}

}  // namespace progress
