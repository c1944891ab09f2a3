#include "platform/backends/sdl/shape_tessellator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace backends::sdl {
namespace {

using engine::Vector2;
constexpr float PI = 3.14159265358979f;
constexpr float MAX_PIECE_DEGREES = 3.0f;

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
    // A convex polygon in order, as a fan from its first point.
    void Polygon(std::initializer_list<Vector2> points) {
        int first = -1, count = 0;
        for (Vector2 p : points) {
            int v = Vertex(p);
            if (first < 0) first = v;
            ++count;
        }
        for (int k = 1; k + 1 < count; ++k) batch_.AddTriangle(first, first + k, first + k + 1);
    }
    // A convex polygon in order, cut zigzag from its top down to its bottom in target rows: each triangle spans
    // only the rows between neighbouring corners, where a fan's would each span the whole shape (a span fill
    // pays for every row of every triangle).
    void ConvexPolygon(const std::vector<Vector2>& points) {
        const int n = static_cast<int>(points.size());
        if (n < 3) return;
        const int first = Vertex(points[0]);
        for (int k = 1; k < n; ++k) Vertex(points[static_cast<size_t>(k)]);
        auto y = [&](int k) { return toTarget_.Apply(points[static_cast<size_t>(k)]).y; };
        int top = 0;
        for (int k = 1; k < n; ++k)
            if (y(k) < y(top)) top = k;
        // The first triangle is the top corner with both its neighbours; then one step down either side at a time.
        int forward = (top + 1) % n, backward = (top + n - 1) % n;
        batch_.AddTriangle(first + top, first + forward, first + backward);
        for (int emitted = 1; emitted < n - 2; ++emitted) {
            const int nextForward = (forward + 1) % n, nextBackward = (backward + n - 1) % n;
            if (y(nextForward) <= y(nextBackward)) {
                batch_.AddTriangle(first + forward, first + backward, first + nextForward);
                forward = nextForward;
            } else {
                batch_.AddTriangle(first + forward, first + backward, first + nextBackward);
                backward = nextBackward;
            }
        }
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

// Calls emit(first, last) for every run of consecutive covered slices, so a stroke becomes a few quads, not
// hundreds: coverage is still decided slice by slice, only the drawing is merged.
template <class CoveredFn, class EmitFn>
void ForEachCoveredRun(int n, CoveredFn covered, EmitFn emit) {
    for (int i = 0; i < n;) {
        if (!covered(i)) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < n && covered(j + 1)) ++j;
        emit(i, j);
        i = j + 1;
    }
}

void Line(const engine::ShapeGeometry& g, Emitter& out) {
    float h = g.thickness / 2, half = g.length / 2;
    if (g.length > 0 && h > 0) {
        int n = SliceCount(g.length * out.PixelsPerUnit(), 1);
        auto x = [&](int i) { return -half + g.length * static_cast<float>(i) / static_cast<float>(n); };
        ForEachCoveredRun(
            n, [&](int i) { return out.Covered({(x(i) + x(i + 1)) / 2, 0}); },
            [&](int first, int last) {
                float x0 = x(first), x1 = x(last + 1);
                // A run at an end of the line also passes through the cap's centre, which is a corner of the cap
                // wedges: an edge met by a corner in its middle opens a crack once vertices land on whole pixels.
                bool capStart = g.roundedCaps && first == 0, capEnd = g.roundedCaps && last == n - 1;
                if (capStart || capEnd)
                    out.Polygon({{x0, -h}, {x1, -h}, capEnd ? Vector2{x1, 0} : Vector2{x1, -h}, {x1, h}, {x0, h},
                                 capStart ? Vector2{x0, 0} : Vector2{x0, h}});
                else
                    out.Quad({x0, -h}, {x1, -h}, {x1, h}, {x0, h});
                out.Feather({x0, -h}, {0, -1}, {x1, -h}, {0, -1});
                out.Feather({x1, h}, {0, 1}, {x0, h}, {0, 1});
            });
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
    const bool caps = g.roundedCaps && std::fabs(sweep) < 360;
    if (sweep != 0) {
        int n = SliceCount(std::fabs(sweep) * engine::DEG2RAD * ro * out.PixelsPerUnit(), 8);
        auto angle = [&](int i) { return g.startAngle + sweep * static_cast<float>(i) / static_cast<float>(n); };
        // Drawn pieces follow the curve to within a few degrees; coverage is still decided per thin slice.
        const int perPiece = std::max(1, static_cast<int>(MAX_PIECE_DEGREES * static_cast<float>(n) / std::fabs(sweep)));
        ForEachCoveredRun(
            n,
            [&](int i) {
                Vector2 mid = Dir((angle(i) + angle(i + 1)) / 2);
                return out.Covered(mid * g.radius);
            },
            [&](int first, int last) {
                for (int i = first; i <= last; i += perPiece) {
                    int end = std::min(last, i + perPiece - 1);
                    Vector2 d0 = Dir(angle(i)), d1 = Dir(angle(end + 1));
                    bool capStart = caps && i == 0, capEnd = caps && end == n - 1;
                    if (capStart || capEnd)  // through the caps' centres, as for lines
                        out.Polygon({d0 * ri, d1 * ri, capEnd ? d1 * g.radius : d1 * ri, d1 * ro, d0 * ro,
                                     capStart ? d0 * g.radius : d0 * ro});
                    else
                        out.Quad(d0 * ri, d1 * ri, d1 * ro, d0 * ro);
                    out.Feather(d0 * ro, d0, d1 * ro, d1);
                    if (ri > 0) out.Feather(d1 * ri, -d1, d0 * ri, -d0);
                }
            });
    }
    if (caps) {
        float turn = sweep < 0 ? -1.0f : 1.0f;
        Vector2 s = Dir(g.startAngle), e = Dir(g.startAngle + sweep);
        Vector2 travelStart = Vector2{-s.y, s.x} * turn, travelEnd = Vector2{-e.y, e.x} * turn;
        out.Cap(s * g.radius, s, -travelStart, g.thickness / 2);
        out.Cap(e * g.radius, e, travelEnd, g.thickness / 2);
    }
}

// The outline of a disc or rounded rectangle, counter-clockwise, with the outward normal at each point.
void ConvexOutline(const engine::ShapeGeometry& g, float pixelsPerUnit, std::vector<Vector2>& points,
                   std::vector<Vector2>& normals) {
    points.clear();
    normals.clear();
    auto arc = [&](Vector2 centre, float r, float from, float to) {
        int n = SliceCount((to - from) * engine::DEG2RAD * r * pixelsPerUnit * 0.5f, 2);
        for (int k = 0; k <= n; ++k) {
            Vector2 d = Dir(from + (to - from) * static_cast<float>(k) / static_cast<float>(n));
            points.push_back(centre + d * r);
            normals.push_back(d);
        }
    };
    if (g.kind == engine::ShapeGeometry::Kind::Circle) {
        arc({0, 0}, g.radius, 0, 360);
        points.pop_back();  // the first point again
        normals.pop_back();
        return;
    }
    float cr = std::clamp(g.cornerRadius, 0.0f, std::min(g.width, g.height) / 2);
    float cx = g.width / 2 - cr, cy = g.height / 2 - cr;
    if (cr <= 0) {
        const Vector2 corners[4] = {{cx, -cy}, {cx, cy}, {-cx, cy}, {-cx, -cy}};
        for (Vector2 c : corners) {
            points.push_back(c);
            normals.push_back(Vector2{c.x < 0 ? -1.0f : 1.0f, c.y < 0 ? -1.0f : 1.0f}.Normalized());
        }
        return;
    }
    arc({cx, -cy}, cr, -90, 0);
    arc({cx, cy}, cr, 0, 90);
    arc({-cx, cy}, cr, 90, 180);
    arc({-cx, -cy}, cr, 180, 270);
}

// Keeps the part of a convex polygon on the left of the directed line a->b.
void ClipByEdge(std::vector<Vector2>& poly, std::vector<Vector2>& scratch, Vector2 a, Vector2 b) {
    scratch.clear();
    auto side = [&](Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
        float sp = side(p), sq = side(q);
        if (sp >= 0) scratch.push_back(p);
        if ((sp >= 0) != (sq >= 0)) scratch.push_back(Vector2::Lerp(p, q, sp / (sp - sq)));
    }
    poly.swap(scratch);
}

// A disc or rounded rectangle: convex, so the filled part is exactly the outline clipped by each triangle of
// the fill's fan (both in uv). The rim is feathered where the fill covers it.
void Convex(const engine::ShapeGeometry& g, const Affine2& shapeToUv, const FillCut& cut, Emitter& out) {
    // Kept between calls: badges and buttons are drawn every frame.
    static thread_local std::vector<Vector2> outline, normals, poly, scratch;
    ConvexOutline(g, out.PixelsPerUnit(), outline, normals);
    if (outline.size() < 3) return;
    const Affine2 uvToShape = [&] {
        const Affine2& m = shapeToUv;
        float det = m.Determinant();
        Affine2 inv{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
        Vector2 t = inv.ApplyLinear({m.tx, m.ty});
        inv.tx = -t.x;
        inv.ty = -t.y;
        return inv;
    }();
    if (!cut.filled) {
        out.ConvexPolygon(outline);
        for (size_t i = 0; i < outline.size(); ++i) {
            size_t j = (i + 1) % outline.size();
            out.Feather(outline[j], normals[j], outline[i], normals[i]);
        }
        return;
    }
    std::vector<Vector2> fan = engine::FillFan(cut.method, cut.origin, cut.clockwise, cut.amount);
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Vector2 tri[3] = {uvToShape.Apply(fan[0]), uvToShape.Apply(fan[i]), uvToShape.Apply(fan[i + 1])};
        float turn = (tri[1].x - tri[0].x) * (tri[2].y - tri[0].y) - (tri[1].y - tri[0].y) * (tri[2].x - tri[0].x);
        if (std::fabs(turn) < 1e-12f) continue;
        if (turn < 0) std::swap(tri[1], tri[2]);
        poly = outline;
        for (int e = 0; e < 3 && poly.size() >= 3; ++e) ClipByEdge(poly, scratch, tri[e], tri[(e + 1) % 3]);
        out.ConvexPolygon(poly);
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        size_t j = (i + 1) % outline.size();
        if (out.Covered((outline[i] + outline[j]) / 2)) out.Feather(outline[j], normals[j], outline[i], normals[i]);
    }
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
        case Kind::Circle:
        case Kind::RoundedRect: Convex(shape, shapeToUv, cut, out); break;
    }
}

}  // namespace backends::sdl
