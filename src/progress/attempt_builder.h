#pragma once
// One stroke attempt as it happens, in the shape's own units (the box the stroke is authored in) and seconds
// since the touch: judges where the finger came down, counts its slips off the track, weighs how far it went
// along the track each way, and keeps a thinned path. No engine types; StrokeRecorder feeds it.
#include <vector>

#include "progress/stroke_attempt.h"
#include "tracing/stroke_geometry.h"

namespace progress {

using ABC::Tracing::Point2;
using ABC::Tracing::StrokeParams;

// A touch this near the stroke's end (and nearer it than the start) is a start at the wrong end. Two start
// markers' radii: a small finger aiming at the end rarely lands right on it.
constexpr float END_REACH = 2 * ABC::Tracing::START_MARKER_RADIUS;
// Backwards along the track by more than this, with no fill at all, is the wrong way (a tenth of a capital).
constexpr float WRONG_WAY_DISTANCE = 0.1f;
// A fill at or below this counts as none.
constexpr float NO_FILL = 0.005f;
// The path keeps at most one point per this many seconds (three per 10 ms), ...
constexpr float MIN_POINT_GAP = 1.0f / 300.0f;
// ... at most this many points (a minute of steady drawing at 60 frames a second; a finger resting keeps two).
constexpr size_t MAX_PATH_POINTS = 3600;
// Points nearer than this are the finger resting.
constexpr float STILL = 1e-4f;

// Where a touch at `p` lies on the stroke: on its start marker, at its other end, or elsewhere.
StartPlace StartPlaceOf(const StrokeParams& stroke, Point2 p);
// Whether `p` is on the stroke's track: one of its body colliders, or its start marker.
bool IsOnTrack(const StrokeParams& stroke, Point2 p);
// How far a move from `from` to `to` goes along the stroke in its drawing direction (negative: backwards),
// measured at the move's end; 0 for a dot.
float AlongTrack(const StrokeParams& stroke, Point2 from, Point2 to);

class AttemptBuilder {
public:
    // `head` carries what the recorder knows of the stroke (catalogue, shape, member, stroke, when).
    AttemptBuilder(const StrokeParams& stroke, StrokeAttempt head, Point2 touch);

    // The controller took the stroke from its start marker: the start place is the marker.
    void Taken();
    void Moved(float seconds, Point2 at);
    void Filled(float amount);
    StrokeAttempt Finish(float seconds, Point2 at, AttemptOutcome outcome);

private:
    void Keep(float seconds, Point2 at);

    StrokeParams stroke_;
    StrokeAttempt attempt_;
    Point2 last_;
    bool onTrack_ = true;
    float forward_ = 0;
    float backward_ = 0;
    float fill_ = 0;
};

}  // namespace progress
