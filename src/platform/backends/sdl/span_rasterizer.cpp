#include "platform/backends/sdl/span_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/backends/sdl/pixel_rounding.h"

namespace backends::sdl {
namespace {

struct Box {
    int x0, y0, x1, y1;  // half-open: [x0, x1) x [y0, y1)
};

// Source over destination, as SDL blends: rgb = s*a + d*(1-a), alpha = a + d*(1-a).
inline std::uint32_t Blend(std::uint32_t dst, int r, int g, int b, int a) {
    if (a >= 255) return 0xff000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
    const int inv = 255 - a;
    const int da = int(dst >> 24), dr = int((dst >> 16) & 0xff), dg = int((dst >> 8) & 0xff), db = int(dst & 0xff);
    const int oa = a + (da * inv + 127) / 255;
    const int orr = (r * a + dr * inv + 127) / 255;
    const int og = (g * a + dg * inv + 127) / 255;
    const int ob = (b * a + db * inv + 127) / 255;
    return (std::uint32_t(oa) << 24) | (std::uint32_t(orr) << 16) | (std::uint32_t(og) << 8) | std::uint32_t(ob);
}

// The first pixel whose centre is at or past `edge` (pixel centres sit at i + 0.5).
inline int FirstCentreFrom(float edge) { return CeilToInt(edge - 0.5f); }

void FillOne(std::uint8_t* pixels, int pitch, const Box& box, const SDL_Vertex& a, const SDL_Vertex& b,
             const SDL_Vertex& c) {
    const float ax = a.position.x, ay = a.position.y, bx = b.position.x, by = b.position.y;
    const float cx = c.position.x, cy = c.position.y;
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by) ||
        !std::isfinite(cx) || !std::isfinite(cy))
        return;
    const float area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    if (!(std::fabs(area) > 1e-6f)) return;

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

    // Colour: one for the whole triangle, or a plane over it.
    const SDL_Color& ca = a.color;
    const bool flat = ca.r == b.color.r && ca.g == b.color.g && ca.b == b.color.b && ca.a == b.color.a &&
                      ca.r == c.color.r && ca.g == c.color.g && ca.b == c.color.b && ca.a == c.color.a;
    float grad[4][3] = {};  // per channel: value at (0,0), d/dx, d/dy
    if (!flat) {
        const float inv = 1.0f / area;
        const float ch[3][4] = {{float(a.color.r), float(a.color.g), float(a.color.b), float(a.color.a)},
                                {float(b.color.r), float(b.color.g), float(b.color.b), float(b.color.a)},
                                {float(c.color.r), float(c.color.g), float(c.color.b), float(c.color.a)}};
        for (int k = 0; k < 4; ++k) {
            const float d1 = ch[1][k] - ch[0][k], d2 = ch[2][k] - ch[0][k];
            const float ddx = (d1 * (cy - ay) - d2 * (by - ay)) * inv;
            const float ddy = (d2 * (bx - ax) - d1 * (cx - ax)) * inv;
            grad[k][0] = ch[0][k] - ddx * ax - ddy * ay;
            grad[k][1] = ddx;
            grad[k][2] = ddy;
        }
    }

    // Each edge is evaluated from its upper end with its own slope, the same way in every triangle that shares
    // it, so neighbours agree on which pixels it owns.
    const float longSlope = (x2 - x0) / (y2 - y0);
    const float upperSlope = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0.0f;
    const float lowerSlope = y2 > y1 ? (x2 - x1) / (y2 - y1) : 0.0f;
    for (int row = rowFirst; row < rowEnd; ++row) {
        const float yc = static_cast<float>(row) + 0.5f;
        const float xLong = x0 + (yc - y0) * longSlope;
        const float xShort = yc < y1 ? x0 + (yc - y0) * upperSlope : x1 + (yc - y1) * lowerSlope;
        const float left = std::min(xLong, xShort), right = std::max(xLong, xShort);
        const int first = std::max(box.x0, FirstCentreFrom(left));
        const int end = std::min(box.x1, FirstCentreFrom(right));
        if (first >= end) continue;
        auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(row) * pitch);
        if (flat) {
            if (ca.a == 0) continue;
            if (ca.a == 255) {
                const std::uint32_t solid = Blend(0, ca.r, ca.g, ca.b, 255);
                std::fill(out + first, out + end, solid);
            } else {
                for (int x = first; x < end; ++x) out[x] = Blend(out[x], ca.r, ca.g, ca.b, ca.a);
            }
            continue;
        }
        for (int x = first; x < end; ++x) {
            const float xc = static_cast<float>(x) + 0.5f;
            int value[4];
            for (int k = 0; k < 4; ++k) {
                const float f = grad[k][0] + grad[k][1] * xc + grad[k][2] * yc;
                value[k] = std::clamp(static_cast<int>(f + 0.5f), 0, 255);
            }
            if (value[3] > 0) out[x] = Blend(out[x], value[0], value[1], value[2], value[3]);
        }
    }
}

}  // namespace

bool SpanRasterizer::CanDrawInto(const SDL_Surface* surface) {
    // A window's own pixels are often XRGB: the same bytes, the top one unused, so what lands there is harmless.
    return surface && surface->format &&
           (surface->format->format == SDL_PIXELFORMAT_ARGB8888 || surface->format->format == SDL_PIXELFORMAT_RGB888) &&
           surface->pixels && !(surface->flags & SDL_RLEACCEL);
}

void SpanRasterizer::Fill(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount) {
    if (!CanDrawInto(surface)) return;
    Box box{0, 0, surface->w, surface->h};
    if (clip) {
        box.x0 = std::max(box.x0, clip->x);
        box.y0 = std::max(box.y0, clip->y);
        box.x1 = std::min(box.x1, clip->x + clip->w);
        box.y1 = std::min(box.y1, clip->y + clip->h);
    }
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
        FillOne(pixels, surface->pitch, box, vertices[ia], vertices[ib], vertices[ic]);
    }
}

}  // namespace backends::sdl
