/*
 * Gives the fixed words for an attempt's start place and outcome; a value outside the enum falls
 * through its switch to "track" or "drained".
 */
#include "progress/stroke_attempt.h"

namespace progress {

const char* ToString(StartPlace place) {
    switch (place) {
        case StartPlace::AtStart: return "start";
        case StartPlace::AtEnd: return "end";
        case StartPlace::OnTrack: return "track";
    }
    return "track";
}

const char* ToString(AttemptOutcome outcome) {
    switch (outcome) {
        case AttemptOutcome::Completed: return "completed";
        case AttemptOutcome::Drained: return "drained";
    }
    return "drained";
}

}  // namespace progress
