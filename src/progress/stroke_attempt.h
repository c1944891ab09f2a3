#pragma once
// One attempt at one stroke in the tracing game, as the stroke diagnostics record it: where the finger came down,
// whether it went the wrong way or slid off the track, how long it took, how it ended, and the finger's path in
// engine time so the attempt can be replayed at the speed the child drew it.
#include <string>
#include <vector>

namespace progress {

// Where the finger first touched the stroke's track.
enum class StartPlace {
    AtStart,  // on the start marker
    AtEnd,    // at the stroke's other end
    OnTrack,  // elsewhere on the track
};

// How the attempt ended.
enum class AttemptOutcome {
    Completed,  // the stroke filled to the end
    Drained,    // the finger let go (or left) and the fill ran back
};

// A point of the finger's path: seconds since the attempt began, and the position in the shape's own units (the
// space the shape's strokes are authored in, so a replay can draw it beside the model at any size).
struct PathPoint {
    float t = 0;
    float x = 0;
    float y = 0;
};

struct StrokeAttempt {
    std::string catalogue;  // the catalogue the shape came from: "UShapesManager", "LShapesManager", ...
    std::string shape;      // the shape's name as the child sees it: "A", "g", "12", "cat"
    int stroke = 0;         // 0-based stroke index within the shape (within the member, for a word's letter)
    int member = 0;         // 0-based member of a compound shape (a word's letter, a number's digit); 0 otherwise
    StartPlace start = StartPlace::AtStart;
    bool wrongWay = false;  // the fill stayed at 0 while the finger moved along the track
    int slidOff = 0;        // times the finger left the track during the attempt
    float seconds = 0;      // engine seconds from the touch to the end
    AttemptOutcome outcome = AttemptOutcome::Drained;
    std::string when;       // the device's local time when it began, "2026-03-02T09:00:00"
    std::vector<PathPoint> path;
};

const char* ToString(StartPlace place);       // "start", "end", "track"
const char* ToString(AttemptOutcome outcome);  // "completed", "drained"

}  // namespace progress
