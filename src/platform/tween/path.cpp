/*
 * Flattens the points into samples with a running length for each, then answers PointAt by
 * searching those lengths and interpolating between two neighbouring samples. The two arrays stay
 * the same size, and both are empty for a path without points.
 */
#include "platform/tween/path.h"

#include <algorithm>

namespace tween {

using engine::Vector3;

namespace {
// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the direction there.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}
}  // namespace

Path::Path(const std::vector<Vector3>& points, PathType type, int resolution) {
    if (points.empty()) return;
    resolution = std::max(1, resolution);
    const size_t n = points.size();
    samples_.reserve((n - 1) * static_cast<size_t>(resolution) + 1);
    samples_.push_back(points[0]);
    for (size_t i = 0; i + 1 < n; ++i) {
        // Mirrored end controls keep the curve's ends heading toward their neighbours.
        const Vector3 p1 = points[i], p2 = points[i + 1];
        const Vector3 p0 = i > 0 ? points[i - 1] : p1 * 2 - p2;
        const Vector3 p3 = i + 2 < n ? points[i + 2] : p2 * 2 - p1;
        for (int s = 1; s < resolution; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(resolution);
            samples_.push_back(type == PathType::Linear ? Vector3::Lerp(p1, p2, t) : CatmullRom(p0, p1, p2, p3, t));
        }
        // The point itself is stored, not a computed one, so no rounding moves it.
        samples_.push_back(p2);
    }
    cumulative_.resize(samples_.size());
    cumulative_[0] = 0;
    for (size_t i = 1; i < samples_.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + Vector3::Distance(samples_[i - 1], samples_[i]);
}

Vector3 Path::PointAt(float fraction) const {
    if (samples_.empty()) return {};
    const float total = Length();
    // Exact ends avoid rounding, and a path of zero length has nothing to divide by.
    if (samples_.size() == 1 || total <= 0 || fraction == 0) return samples_.front();
    if (fraction == 1) return samples_.back();
    const float d = fraction * total;
    // The segment [i-1, i] that holds distance d; the ends extend their own segment.
    size_t i = static_cast<size_t>(std::upper_bound(cumulative_.begin(), cumulative_.end(), d) - cumulative_.begin());
    // With lengths 0, 10, 30, fraction 0.5 gives d = 15, so i = 2 and the lerp factor is 0.25.
    // Fraction 1.1 gives d = 33, past the end; i is held at 2 and the factor becomes 1.15.
    i = std::clamp<size_t>(i, 1, samples_.size() - 1);
    while (i > 1 && cumulative_[i] == cumulative_[i - 1]) --i;  // skip zero-length samples
    const float len = cumulative_[i] - cumulative_[i - 1];
    // Happens for a negative fraction when the first two samples coincide.
    if (len <= 0) return samples_[i];
    return Vector3::Lerp(samples_[i - 1], samples_[i], (d - cumulative_[i - 1]) / len);
}

}  // namespace tween
