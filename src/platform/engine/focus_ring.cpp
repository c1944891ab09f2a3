/*
 * Computes the geometry of the focus outline: ForControl scales the sizes, Inner and Outer grow
 * the control's rectangle by padding and then width, and Strip walks both edges together to give
 * the renderer its points.
 */
#include "platform/engine/focus_ring.h"

#include <algorithm>
#include <cmath>

namespace engine {

FocusRing FocusRing::ForControl(Rect control, float canvasScale) {
    // A zero, negative or non-finite scale counts as 1, so the ring keeps a usable size. A scale
    // of 2 gives width 12, padding 8 and radius 48.
    const float s = std::isfinite(canvasScale) && canvasScale > 0 ? canvasScale : 1;
    FocusRing ring;
    ring.control = control;
    ring.width = WIDTH * s;
    ring.padding = PADDING * s;
    ring.radius = RADIUS * s;
    return ring;
}

Rect FocusRing::Inner() const {
    return {control.x - padding, control.y - padding, control.width + 2 * padding, control.height + 2 * padding};
}

Rect FocusRing::Outer() const {
    Rect in = Inner();
    return {in.x - width, in.y - width, in.width + 2 * width, in.height + 2 * width};
}

std::vector<Vector2> FocusRing::Strip() const {
    const Rect out = Outer(), in = Inner();
    const float outerRadius = std::clamp(radius, 0.0f, std::min(out.width, out.height) / 2);
    // Taking the width off keeps both arcs on one centre, so the band is equally thick round the
    // bend: radius 24 and width 6 give 18.
    const float innerRadius = std::max(0.0f, outerRadius - width);
    // Corner centres, counter-clockwise from the bottom-right, with the angle each quarter starts at.
    struct Corner {
        float ox, oy, ix, iy, start;
    };
    const Corner corners[4] = {
        {out.x + out.width - outerRadius, out.y + outerRadius, in.x + in.width - innerRadius, in.y + innerRadius, -90},
        {out.x + out.width - outerRadius, out.y + out.height - outerRadius, in.x + in.width - innerRadius,
         in.y + in.height - innerRadius, 0},
        {out.x + outerRadius, out.y + out.height - outerRadius, in.x + innerRadius, in.y + in.height - innerRadius, 90},
        {out.x + outerRadius, out.y + outerRadius, in.x + innerRadius, in.y + innerRadius, 180},
    };
    std::vector<Vector2> strip;
    strip.reserve(4 * (CORNER_SEGMENTS + 1) * 2 + 2);
    for (const Corner& c : corners)
        for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
            // Both ends of the quarter are included, in steps of 11.25 degrees. The straight sides
            // need no points of their own: the strip joins one corner's last pair to the next
            // corner's first.
            const float a = (c.start + 90.0f * static_cast<float>(i) / CORNER_SEGMENTS) * DEG2RAD;
            const float cs = std::cos(a), sn = std::sin(a);
            strip.push_back({c.ox + cs * outerRadius, c.oy + sn * outerRadius});
            strip.push_back({c.ix + cs * innerRadius, c.iy + sn * innerRadius});
        }
    strip.push_back(strip[0]);
    strip.push_back(strip[1]);
    return strip;
}

}  // namespace engine
