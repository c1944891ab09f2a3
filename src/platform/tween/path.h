#pragma once
// A path through points, sampled once into a polyline so a tween can move along it at constant speed.
// Linear joins the points with straight segments; CatmullRom draws a smooth curve through every point.
// `resolution` is the number of samples per segment (at least 1); the points themselves are always samples,
// so the path passes exactly through each of them. Immutable after construction.
#include <vector>

#include "platform/engine/math.h"

namespace tween {

enum class PathType { Linear, CatmullRom };

class Path {
public:
    Path() = default;
    Path(const std::vector<engine::Vector3>& points, PathType type, int resolution = 10);

    // The point at `fraction` of the length (0 = first point, 1 = last); outside [0, 1] it extends along the
    // first or last sample segment, so overshooting eases keep moving instead of freezing.
    engine::Vector3 PointAt(float fraction) const;
    float Length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    const std::vector<engine::Vector3>& Samples() const { return samples_; }

private:
    std::vector<engine::Vector3> samples_;
    std::vector<float> cumulative_;  // length from the start up to each sample
};

}  // namespace tween
