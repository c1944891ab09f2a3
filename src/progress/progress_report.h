#pragma once
// ProgressReport: what the grown-ups' report says, worked out from the recorded attempts: for each letter, digit
// and word the child has traced, when and how often, a star rating, and the strokes that give trouble in plain
// words ("starts the 2 at the bottom", "draws the O clockwise").
#include <string>
#include <vector>

#include "progress/stroke_attempt.h"

namespace progress {

struct ShapeProgress {
    std::string catalogue;
    std::string shape;
    int timesTraced = 0;     // whole shapes completed (every stroke completed in one go through the shape)
    int attempts = 0;        // stroke attempts, completed or not
    std::string lastTraced;  // local time of the latest attempt
    int stars = 0;           // 1 to 3: how cleanly its strokes go (see the .cpp for the rule)
    std::vector<std::string> trouble;  // plain-words findings, the most frequent first; empty when none
};

struct ProgressReport {
    std::vector<ShapeProgress> shapes;  // most recently traced first

    static ProgressReport Build(const std::vector<StrokeAttempt>& attempts);
    // The latest attempt at each stroke of the shape's latest go, in stroke order (member, stroke): what the
    // replay shows. Empty when the shape was never traced.
    static std::vector<StrokeAttempt> LastGo(const std::vector<StrokeAttempt>& attempts, const std::string& catalogue,
                                             const std::string& shape);
};

}  // namespace progress
