#pragma once
// ProgressReport: what the grown-ups' report says, worked out from the recorded attempts: for each letter, digit
// and word the child has traced, when and how often, a star rating, and the strokes that give trouble in plain
// words ("starts the 2 at the bottom", "draws the O clockwise").
#include <string>
#include <vector>

#include "progress/stroke_attempt.h"

namespace ABC::Tracing {
struct ShapeCatalogues;
}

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
    // The star rule's bounds, and how many of a shape's latest goes the stars and the findings look at (older
    // goes are history the child may have grown out of).
    static constexpr float THREE_STARS_SHARE = 0.8f;
    static constexpr float TWO_STARS_SHARE = 0.5f;
    static constexpr int RECENT_GOES = 3;

    std::vector<ShapeProgress> shapes;  // most recently traced first

    // With the strokes of the app's own shapes (ShapeBuilder::Content()).
    static ProgressReport Build(const std::vector<StrokeAttempt>& attempts);
    // With the strokes of `content`; null, or a shape `content` does not know, is worded from the attempts alone
    // (the strokes a shape has are then the ones it was seen with, and directions come from the finger's path).
    static ProgressReport Build(const std::vector<StrokeAttempt>& attempts,
                                const ABC::Tracing::ShapeCatalogues* content);
    // The latest attempt at each stroke of the shape's latest go, in stroke order (member, stroke): what the
    // replay shows. Empty when the shape was never traced.
    static std::vector<StrokeAttempt> LastGo(const std::vector<StrokeAttempt>& attempts, const std::string& catalogue,
                                             const std::string& shape);

    // The shape's row, or null when it was never traced.
    const ShapeProgress* Find(const std::string& catalogue, const std::string& shape) const;
};

}  // namespace progress
