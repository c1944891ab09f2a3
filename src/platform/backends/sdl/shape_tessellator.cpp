#include "platform/backends/sdl/shape_tessellator.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace backends::sdl {
namespace {

using engine::Vector2;
constexpr float PI = 3.14159265358979f;

Vector2 Dir(float degrees) { return {std::cos(degrees * engine::DEG2RAD), std::sin(degrees * engine::DEG2RAD)}; }

int SliceCount(float targetLength, int minimum) {
    if (!std::isfinite(targetLength)) return minimum;
    int n = static_cast<int>(std::ceil(targetLength / ShapeTessellator::SLICE_PIXELS));
    return std::clamp(n, minimum, ShapeTessellator::MAX_SLICES);
}

class Emitter {
public:
    Emitter(const Affine2& toUv, const Affine2& uvToTarget, const FillCut& cut, SDL_Color color, GeometryBatch& batch)
        : toUv_(toUv), toTarget_(uvToTarget * toUv), cut_(cut), color_(color), batch_(batch) {
        clear_ = color;
        clear_.a = 0;
        Vector2 ex = toTarget_.ApplyLinear({1, 0}), ey = toTarget_.ApplyLinear({0, 1});
        pixelsPerUnit_ = std::max(ex.Length(), ey.Length());
    }

    float PixelsPerUnit() const { return pixelsPerUnit_; }
    bool Covered(Vector2 shapePoint) const { return cut_.Covers(toUv_.Apply(shapePoint)); }

    void Triangle(Vector2 a, Vector2 b, Vector2 c) {
        int i = Vertex(a), j = Vertex(b), k = Vertex(c);
        batch_.AddTriangle(i, j, k);
    }
    void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
        int i = Vertex(a), j = Vertex(b), k = Vertex(c), l = Vertex(d);
        batch_.AddQuad(i, j, k, l);
    }
    // The soft rim outside the edge a-b, whose outward normals (shape space) are na and nb.
    void Feather(Vector2 a, Vector2 na, Vector2 b, Vector2 nb) {
        Vector2 pa = toTarget_.Apply(a), pb = toTarget_.Apply(b);
        Vector2 qa = pa + toTarget_.MapNormal(na) * ShapeTessellator::FEATHER_PIXELS;
        Vector2 qb = pb + toTarget_.MapNormal(nb) * ShapeTessellator::FEATHER_PIXELS;
        int i = batch_.AddVertex(pa, color_), j = batch_.AddVertex(pb, color_);
        int k = batch_.AddVertex(qb, clear_), l = batch_.AddVertex(qa, clear_);
        batch_.AddQuad(i, j, k, l);
    }

    // A half disc of radius r on point e, from direction a through o to -a, cut into wedges.
    void Cap(Vector2 e, Vector2 a, Vector2 o, float r) {
        if (r <= 0) return;
        int m = SliceCount(PI * r * pixelsPerUnit_, 6);
        Vector2 prev = a;
        for (int k = 1; k <= m; ++k) {
            float phi = PI * static_cast<float>(k) / static_cast<float>(m);
            Vector2 next = a * std::cos(phi) + o * std::sin(phi);
            Vector2 mid = (prev + next).Normalized();
            if (Covered(e + mid * (r * 0.5f))) {
                Triangle(e, e + prev * r, e + next * r);
                Feather(e + prev * r, prev, e + next * r, next);
            }
            prev = next;
        }
    }

private:
    int Vertex(Vector2 p) { return batch_.AddVertex(toTarget_.Apply(p), color_); }

    Affine2 toUv_, toTarget_;
    const FillCut& cut_;
    SDL_Color color_, clear_;
    GeometryBatch& batch_;
    float pixelsPerUnit_ = 1;
};

void Line(const engine::ShapeGeometry& g, Emitter& out) {
    float h = g.thickness / 2, half = g.length / 2;
    if (g.length > 0 && h > 0) {
        int n = SliceCount(g.length * out.PixelsPerUnit(), 1);
        for (int i = 0; i < n; ++i) {
            float x0 = -half + g.length * static_cast<float>(i) / static_cast<float>(n);
            float x1 = -half + g.length * static_cast<float>(i + 1) / static_cast<float>(n);
            if (!out.Covered({(x0 + x1) / 2, 0})) continue;
            out.Quad({x0, -h}, {x1, -h}, {x1, h}, {x0, h});
            out.Feather({x0, -h}, {0, -1}, {x1, -h}, {0, -1});
            out.Feather({x1, h}, {0, 1}, {x0, h}, {0, 1});
        }
    }
    if (g.roundedCaps) {
        out.Cap({half, 0}, {0, -1}, {1, 0}, h);
        out.Cap({-half, 0}, {0, 1}, {-1, 0}, h);
    }
}

void Arc(const engine::ShapeGeometry& g, Emitter& out) {
    float ri = std::max(0.0f, g.radius - g.thickness / 2), ro = g.radius + g.thickness / 2;
    if (g.thickness <= 0) return;
    float sweep = std::clamp(g.sweep, -360.0f, 360.0f);
    if (sweep != 0) {
        int n = SliceCount(std::fabs(sweep) * engine::DEG2RAD * ro * out.PixelsPerUnit(), 8);
        Vector2 d0 = Dir(g.startAngle);
        for (int i = 1; i <= n; ++i) {
            float a1 = g.startAngle + sweep * static_cast<float>(i) / static_cast<float>(n);
            Vector2 d1 = Dir(a1);
            Vector2 mid = (d0 + d1).Normalized();
            if (mid.Length() == 0) mid = Dir(a1 - sweep / static_cast<float>(2 * n));
            if (out.Covered(mid * g.radius)) {
                out.Quad(d0 * ri, d1 * ri, d1 * ro, d0 * ro);
                out.Feather(d0 * ro, d0, d1 * ro, d1);
                if (ri > 0) out.Feather(d1 * ri, -d1, d0 * ri, -d0);
            }
            d0 = d1;
        }
    }
    if (g.roundedCaps && std::fabs(sweep) < 360) {
        float turn = sweep < 0 ? -1.0f : 1.0f;
        Vector2 s = Dir(g.startAngle), e = Dir(g.startAngle + sweep);
        Vector2 travelStart = Vector2{-s.y, s.x} * turn, travelEnd = Vector2{-e.y, e.x} * turn;
        out.Cap(s * g.radius, s, -travelStart, g.thickness / 2);
        out.Cap(e * g.radius, e, travelEnd, g.thickness / 2);
    }
}

// A shape that is convex and symmetric about the x axis, given by its half height and top normal at each x,
// cut into strips across x. With `swap` the shape's x and y trade places (strips across y).
void Strips(float halfWidth, const std::function<float(float)>& halfHeight, const std::function<Vector2(float)>& topNormal,
            bool swap, Emitter& out) {
    if (halfWidth <= 0) return;
    auto P = [swap](float x, float y) { return swap ? Vector2{y, x} : Vector2{x, y}; };
    int n = SliceCount(2 * halfWidth * out.PixelsPerUnit(), 8);
    for (int i = 0; i < n; ++i) {
        float x0 = -halfWidth + 2 * halfWidth * static_cast<float>(i) / static_cast<float>(n);
        float x1 = -halfWidth + 2 * halfWidth * static_cast<float>(i + 1) / static_cast<float>(n);
        if (!out.Covered(P((x0 + x1) / 2, 0))) continue;
        float y0 = halfHeight(x0), y1 = halfHeight(x1);
        out.Quad(P(x0, -y0), P(x1, -y1), P(x1, y1), P(x0, y0));
        Vector2 t0 = topNormal(x0), t1 = topNormal(x1);
        out.Feather(P(x1, y1), P(t1.x, t1.y), P(x0, y0), P(t0.x, t0.y));
        out.Feather(P(x0, -y0), P(t0.x, -t0.y), P(x1, -y1), P(t1.x, -t1.y));
        if (i == 0 && y0 > 0) out.Feather(P(x0, y0), P(-1, 0), P(x0, -y0), P(-1, 0));
        if (i == n - 1 && y1 > 0) out.Feather(P(x1, -y1), P(1, 0), P(x1, y1), P(1, 0));
    }
}

void Disc(float r, const FillCut& cut, Emitter& out) {
    if (r <= 0) return;
    bool linear = cut.filled && (cut.method == engine::FillMethod::Horizontal || cut.method == engine::FillMethod::Vertical);
    if (linear) {
        Strips(
            r, [r](float x) { return std::sqrt(std::max(0.0f, r * r - x * x)); },
            [r](float x) { return Vector2{x, std::sqrt(std::max(0.0f, r * r - x * x))} / r; },
            cut.method == engine::FillMethod::Vertical, out);
        return;
    }
    int m = SliceCount(2 * PI * r * out.PixelsPerUnit(), 16);
    Vector2 prev{1, 0};
    for (int k = 1; k <= m; ++k) {
        Vector2 next = Dir(360.0f * static_cast<float>(k) / static_cast<float>(m));
        if (out.Covered((prev + next).Normalized() * (r * 0.5f))) {
            out.Triangle({0, 0}, prev * r, next * r);
            out.Feather(prev * r, prev, next * r, next);
        }
        prev = next;
    }
}

void RoundedRect(const engine::ShapeGeometry& g, const FillCut& cut, Emitter& out) {
    bool swap = cut.filled && cut.method == engine::FillMethod::Vertical;
    float w = swap ? g.height : g.width, h = swap ? g.width : g.height;
    float cr = std::clamp(g.cornerRadius, 0.0f, std::min(w, h) / 2);
    float cx = w / 2 - cr, cy = h / 2 - cr;
    auto halfHeight = [=](float x) {
        float dx = std::fabs(x) - cx;
        return dx <= 0 ? h / 2 : cy + std::sqrt(std::max(0.0f, cr * cr - dx * dx));
    };
    auto topNormal = [=](float x) {
        float dx = std::fabs(x) - cx;
        if (dx <= 0 || cr <= 0) return Vector2{0, 1};
        Vector2 n{x < 0 ? -dx : dx, halfHeight(x) - cy};
        return n.Normalized();
    };
    if (h > 0) Strips(w / 2, halfHeight, topNormal, swap, out);
}

}  // namespace

void ShapeTessellator::Append(const engine::ShapeGeometry& shape, const Affine2& shapeToUv, const Affine2& uvToTarget,
                              const FillCut& cut, SDL_Color color, GeometryBatch& batch) {
    if (cut.CoversNothing() || color.a == 0) return;
    Emitter out(shapeToUv, uvToTarget, cut, color, batch);
    if (!(out.PixelsPerUnit() > 0) || !std::isfinite(out.PixelsPerUnit())) return;
    using Kind = engine::ShapeGeometry::Kind;
    switch (shape.kind) {
        case Kind::Line: Line(shape, out); break;
        case Kind::Arc: Arc(shape, out); break;
        case Kind::Circle: Disc(shape.radius, cut, out); break;
        case Kind::RoundedRect: RoundedRect(shape, cut, out); break;
    }
}

}  // namespace backends::sdl
