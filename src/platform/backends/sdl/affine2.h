#pragma once
// A 2D affine map p -> (a*x + b*y + tx, c*x + d*y + ty). The renderer composes one per drawn item (shape or
// rect uv -> world -> animator effect -> target pixels) so each vertex costs one multiply-add.
#include <cmath>

#include "platform/engine/math.h"

namespace backends::sdl {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Identity() { return {}; }
    static Affine2 Translation(engine::Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Uniform-or-not scale about a pivot.
    static Affine2 ScaleAbout(engine::Vector2 pivot, float sx, float sy) {
        return {sx, 0, 0, sy, pivot.x - sx * pivot.x, pivot.y - sy * pivot.y};
    }
    // The map taking (0,0) to origin, (1,0) to origin + ex and (0,1) to origin + ey.
    static Affine2 FromBasis(engine::Vector2 origin, engine::Vector2 ex, engine::Vector2 ey) {
        return {ex.x, ey.x, ex.y, ey.y, origin.x, origin.y};
    }

    engine::Vector2 Apply(engine::Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    engine::Vector2 ApplyLinear(engine::Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // Direction of a surface normal after the map (inverse transpose), normalised.
    engine::Vector2 MapNormal(engine::Vector2 n) const {
        engine::Vector2 m{d * n.x - c * n.y, -b * n.x + a * n.y};
        if (Determinant() < 0) m = -m;
        return m.Normalized();
    }
    float Determinant() const { return a * d - b * c; }
    // Average length a unit becomes: pixels per unit for tessellation density.
    float MeanScale() const { return std::sqrt(std::fabs(Determinant())); }

    // (this * o)(p) = this(o(p)): o first.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
};

}  // namespace backends::sdl
