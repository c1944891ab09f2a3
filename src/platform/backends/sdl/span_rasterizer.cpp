#include "platform/backends/sdl/span_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/backends/sdl/pixel_rounding.h"

namespace backends::sdl {
namespace {

struct Box {
    int x0, y0, x1, y1;  // half-open: [x0, x1) x [y0, y1)
};

constexpr std::uint32_t LANES = 0x00ff00ffu;

// x / 255 rounded, for each 16-bit lane of `t` (every lane at most 255 * 255).
inline std::uint32_t DivideLanesBy255(std::uint32_t t) {
    t += 0x00800080u;
    return ((t + ((t >> 8) & LANES)) >> 8) & LANES;
}

// Source over destination, as SDL blends: rgb = s*a + d*(1-a), alpha = a + d*(1-a), each rounded to the nearest
// step; two channels a multiply (alpha and green, red and blue), the source's alpha channel taken as 255.
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
    if (a >= 255) return 0xff000000u | src;
    const std::uint32_t inv = 255 - a;
    const std::uint32_t srcRb = src & LANES, srcAg = ((src >> 8) & 0xffu) | 0x00ff0000u;
    const std::uint32_t rb = DivideLanesBy255(srcRb * a + (dst & LANES) * inv);
    const std::uint32_t ag = DivideLanesBy255(srcAg * a + ((dst >> 8) & LANES) * inv);
    return (ag << 8) | rb;
}

// One colour at one alpha over a run of pixels; four at a time where the machine has SSE2 (every x86-64 does),
// with the same rounding as Blend, so the result is the same pixel for pixel.
void BlendRun(std::uint32_t* out, int count, std::uint32_t colour, std::uint32_t alpha) {
    int x = 0;
#ifdef __SSE2__
    const auto a = static_cast<short>(alpha), inv = static_cast<short>(255 - alpha);
    const short b = static_cast<short>(colour & 0xffu), g = static_cast<short>((colour >> 8) & 0xffu),
                r = static_cast<short>((colour >> 16) & 0xffu);
    // Memory order of a pixel: blue, green, red, alpha (the source's alpha channel is 255).
    const __m128i source = _mm_setr_epi16(static_cast<short>(b * a), static_cast<short>(g * a),
                                          static_cast<short>(r * a), static_cast<short>(255 * a),
                                          static_cast<short>(b * a), static_cast<short>(g * a),
                                          static_cast<short>(r * a), static_cast<short>(255 * a));
    const __m128i keep = _mm_set1_epi16(inv), half = _mm_set1_epi16(128), zero = _mm_setzero_si128();
    auto divide = [&](__m128i t) {
        t = _mm_add_epi16(t, half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; x + 4 <= count; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        const __m128i lo = divide(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), source));
        const __m128i hi = divide(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), source));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x) out[x] = Blend(out[x], colour, alpha);
}

void SolidRun(std::uint32_t* out, int count, std::uint32_t pixel) {
    int x = 0;
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; x + 4 <= count; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), four);
#endif
    for (; x < count; ++x) out[x] = pixel;
}

inline std::uint32_t Rgb(int r, int g, int b) {
    return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// The first pixel whose centre is at or past `edge` (pixel centres sit at i + 0.5).
inline int FirstCentreFrom(float edge) { return CeilToInt(edge - 0.5f); }

// A value over the triangle as a plane: at (0, 0), and its steps along x and y.
struct Plane {
    float at0 = 0, dx = 0, dy = 0;
    float At(float x, float y) const { return at0 + dx * x + dy * y; }
};

// The plane through three vertices' values; `inverseArea` is 1 / the triangle's doubled signed area.
Plane PlaneOf(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float va, float vb, float vc,
              float inverseArea) {
    const float ax = a.position.x, ay = a.position.y;
    const float d1 = vb - va, d2 = vc - va;
    const float ddx = (d1 * (c.position.y - ay) - d2 * (b.position.y - ay)) * inverseArea;
    const float ddy = (d2 * (b.position.x - ax) - d1 * (c.position.x - ax)) * inverseArea;
    return {va - ddx * ax - ddy * ay, ddx, ddy};
}

bool Finite(const SDL_Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }

bool SameColour(const SDL_Color& p, const SDL_Color& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

// The doubled signed area of the triangle; 0 when it is too thin to draw or not finite.
float DoubledArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    if (!Finite(a) || !Finite(b) || !Finite(c)) return 0;
    const float ax = a.position.x, ay = a.position.y;
    const float area = (b.position.x - ax) * (c.position.y - ay) - (c.position.x - ax) * (b.position.y - ay);
    return std::fabs(area) > 1e-6f ? area : 0;
}

// Calls span(row pointer, first, end, yc) for each row's run of covered pixels inside the box.
template <class Span>
void Walk(std::uint8_t* pixels, int pitch, const Box& box, const SDL_Vertex& a, const SDL_Vertex& b,
          const SDL_Vertex& c, Span&& span) {
    // Top to bottom.
    const SDL_Vertex* v[3] = {&a, &b, &c};
    std::sort(v, v + 3, [](const SDL_Vertex* p, const SDL_Vertex* q) { return p->position.y < q->position.y; });
    const float x0 = v[0]->position.x, y0 = v[0]->position.y;
    const float x1 = v[1]->position.x, y1 = v[1]->position.y;
    const float x2 = v[2]->position.x, y2 = v[2]->position.y;

    // Wholly beside the box (a list scrolled past the edge): no row would get a pixel.
    const float xMin = std::min({x0, x1, x2}), xMax = std::max({x0, x1, x2});
    if (FirstCentreFrom(xMax) <= box.x0 || FirstCentreFrom(xMin) >= box.x1) return;
    const int rowFirst = std::max(box.y0, FirstCentreFrom(y0));
    const int rowEnd = std::min(box.y1, FirstCentreFrom(y2));
    if (rowFirst >= rowEnd) return;

    // Each edge is evaluated from its upper end with its own slope, the same way in every triangle that shares
    // it, so neighbours agree on which pixels it owns.
    const float longSlope = (x2 - x0) / (y2 - y0);
    const float upperSlope = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0.0f;
    const float lowerSlope = y2 > y1 ? (x2 - x1) / (y2 - y1) : 0.0f;
    // Edges held just outside the box: a steep edge's far-off x rounds like any other.
    const float lowest = static_cast<float>(box.x0) - 1, highest = static_cast<float>(box.x1) + 1;
    auto firstCentre = [&](float edge) { return FirstCentreFrom(std::clamp(edge, lowest, highest)); };
    for (int row = rowFirst; row < rowEnd; ++row) {
        const float yc = static_cast<float>(row) + 0.5f;
        const float xLong = x0 + (yc - y0) * longSlope;
        const float xShort = yc < y1 ? x0 + (yc - y0) * upperSlope : x1 + (yc - y1) * lowerSlope;
        const float left = std::min(xLong, xShort), right = std::max(xLong, xShort);
        const int first = std::max(box.x0, firstCentre(left));
        const int end = std::min(box.x1, firstCentre(right));
        if (first >= end) continue;
        span(reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(row) * pitch), first, end, yc);
    }
}

inline int Channel(float value) { return std::clamp(static_cast<int>(value + 0.5f), 0, 255); }

void FillOne(std::uint8_t* pixels, int pitch, const Box& box, const SDL_Vertex& a, const SDL_Vertex& b,
             const SDL_Vertex& c) {
    const float area = DoubledArea(a, b, c);
    if (area == 0) return;
    const SDL_Color& ca = a.color;
    if (SameColour(ca, b.color) && SameColour(ca, c.color)) {
        if (ca.a == 0) return;
        const std::uint32_t colour = Rgb(ca.r, ca.g, ca.b), alpha = ca.a;
        Walk(pixels, pitch, box, a, b, c, [&](std::uint32_t* out, int first, int end, float) {
            if (alpha == 255)
                SolidRun(out + first, end - first, 0xff000000u | colour);
            else
                BlendRun(out + first, end - first, colour, alpha);
        });
        return;
    }
    // Colour: a plane over the triangle per channel.
    const float inv = 1.0f / area;
    const Plane r = PlaneOf(a, b, c, a.color.r, b.color.r, c.color.r, inv);
    const Plane g = PlaneOf(a, b, c, a.color.g, b.color.g, c.color.g, inv);
    const Plane bl = PlaneOf(a, b, c, a.color.b, b.color.b, c.color.b, inv);
    const Plane al = PlaneOf(a, b, c, a.color.a, b.color.a, c.color.a, inv);
    Walk(pixels, pitch, box, a, b, c, [&](std::uint32_t* out, int first, int end, float yc) {
        for (int x = first; x < end; ++x) {
            const float xc = static_cast<float>(x) + 0.5f;
            const int alpha = Channel(al.At(xc, yc));
            if (alpha > 0)
                out[x] = Blend(out[x], Rgb(Channel(r.At(xc, yc)), Channel(g.At(xc, yc)), Channel(bl.At(xc, yc))),
                               static_cast<std::uint32_t>(alpha));
        }
    });
}

// x * y / 255 rounded, for bytes.
inline std::uint32_t Times(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

void FillTexturedOne(std::uint8_t* pixels, int pitch, const Box& box, const SDL_Vertex& a, const SDL_Vertex& b,
                     const SDL_Vertex& c, const SDL_Surface& texture) {
    const float area = DoubledArea(a, b, c);
    if (area == 0) return;
    const bool flat = SameColour(a.color, b.color) && SameColour(a.color, c.color);
    if (flat && a.color.a == 0) return;
    const float inv = 1.0f / area;
    const int tw = texture.w, th = texture.h;
    // Texel coordinates; a pixel takes the texel its centre falls in (nearest, as SDL's software path does).
    const Plane u = PlaneOf(a, b, c, a.tex_coord.x * tw, b.tex_coord.x * tw, c.tex_coord.x * tw, inv);
    const Plane v = PlaneOf(a, b, c, a.tex_coord.y * th, b.tex_coord.y * th, c.tex_coord.y * th, inv);
    const auto* texels = static_cast<const std::uint8_t*>(texture.pixels);
    const int texPitch = texture.pitch;
    const Plane r = flat ? Plane{} : PlaneOf(a, b, c, a.color.r, b.color.r, c.color.r, inv);
    const Plane g = flat ? Plane{} : PlaneOf(a, b, c, a.color.g, b.color.g, c.color.g, inv);
    const Plane bl = flat ? Plane{} : PlaneOf(a, b, c, a.color.b, b.color.b, c.color.b, inv);
    const Plane al = flat ? Plane{} : PlaneOf(a, b, c, a.color.a, b.color.a, c.color.a, inv);
    Walk(pixels, pitch, box, a, b, c, [&](std::uint32_t* out, int first, int end, float yc) {
        const float x0 = static_cast<float>(first) + 0.5f;
        float uu = u.At(x0, yc), vv = v.At(x0, yc);
        for (int x = first; x < end; ++x, uu += u.dx, vv += v.dx) {
            const int tx = std::clamp(static_cast<int>(std::floor(uu)), 0, tw - 1);
            const int ty = std::clamp(static_cast<int>(std::floor(vv)), 0, th - 1);
            const std::uint32_t texel =
                reinterpret_cast<const std::uint32_t*>(texels + static_cast<std::ptrdiff_t>(ty) * texPitch)[tx];
            std::uint32_t cr = a.color.r, cg = a.color.g, cb = a.color.b, ca = a.color.a;
            if (!flat) {
                const float xc = static_cast<float>(x) + 0.5f;
                cr = Channel(r.At(xc, yc)), cg = Channel(g.At(xc, yc)), cb = Channel(bl.At(xc, yc));
                ca = Channel(al.At(xc, yc));
            }
            const std::uint32_t alpha = Times(texel >> 24, ca);
            if (alpha == 0) continue;
            const std::uint32_t colour = Rgb(static_cast<int>(Times((texel >> 16) & 0xffu, cr)),
                                             static_cast<int>(Times((texel >> 8) & 0xffu, cg)),
                                             static_cast<int>(Times(texel & 0xffu, cb)));
            out[x] = Blend(out[x], colour, alpha);
        }
    });
}

// The clip and the surface as a box; false when nothing is left.
bool BoxOf(const SDL_Surface* surface, const SDL_Rect* clip, Box& box) {
    box = {0, 0, surface->w, surface->h};
    if (clip) {
        box.x0 = std::max(box.x0, clip->x);
        box.y0 = std::max(box.y0, clip->y);
        box.x1 = std::min(box.x1, clip->x + clip->w);
        box.y1 = std::min(box.y1, clip->y + clip->h);
    }
    return box.x0 < box.x1 && box.y0 < box.y1;
}

template <class One>
void EachTriangle(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount, One&& one) {
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
        one(vertices[ia], vertices[ib], vertices[ic]);
    }
}

}  // namespace

bool SpanRasterizer::CanDrawInto(const SDL_Surface* surface) {
    // A window's own pixels are often XRGB: the same bytes, the top one unused, so what lands there is harmless.
    return surface && surface->format &&
           (surface->format->format == SDL_PIXELFORMAT_ARGB8888 || surface->format->format == SDL_PIXELFORMAT_RGB888) &&
           surface->pixels && !(surface->flags & SDL_RLEACCEL);
}

bool SpanRasterizer::CanSample(const SDL_Surface* texture) {
    return texture && texture->format && texture->format->format == SDL_PIXELFORMAT_ARGB8888 && texture->pixels &&
           texture->w > 0 && texture->h > 0 && !(texture->flags & SDL_RLEACCEL);
}

void SpanRasterizer::Fill(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount) {
    Box box{};
    if (!CanDrawInto(surface) || !BoxOf(surface, clip, box)) return;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    EachTriangle(vertices, vertexCount, indices, indexCount,
                 [&](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
                     FillOne(pixels, surface->pitch, box, a, b, c);
                 });
}

void SpanRasterizer::FillTextured(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Vertex* vertices,
                                  int vertexCount, const int* indices, int indexCount, const SDL_Surface* texture) {
    Box box{};
    if (!CanDrawInto(surface) || !CanSample(texture) || !BoxOf(surface, clip, box)) return;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    EachTriangle(vertices, vertexCount, indices, indexCount,
                 [&](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
                     FillTexturedOne(pixels, surface->pitch, box, a, b, c, *texture);
                 });
}

}  // namespace backends::sdl
