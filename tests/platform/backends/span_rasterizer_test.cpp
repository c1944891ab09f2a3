// The span rasterizer on pixels: shared edges neither gap nor blend twice, the clip holds, colours interpolate,
// bad triangles draw nothing, and a mesh comes out as SDL's own software fill draws it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/backends/sdl/span_rasterizer.h"

namespace {

using backends::sdl::SpanRasterizer;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface Make(int w, int h, std::uint32_t fill) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, fill);
    return s;
}

std::uint32_t At(const Surface& s, int x, int y) {
    return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

SDL_Vertex V(float x, float y, SDL_Color c) { return {{x, y}, c, {0, 0}}; }

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

TEST(SpanRasterizer, TwoHalvesOfAHalfClearSquareBlendEveryPixelOnceAndTouchNothingElse) {
    const std::uint32_t white = 0xffffffffu;
    // Fractional corners too: the coverage rule, not snapping, must keep the diagonal seamless.
    for (float offset : {0.0f, 0.3f, 0.5f}) {
        Surface s = Make(40, 40, white);
        const SDL_Color red{255, 0, 0, 128};
        const std::vector<SDL_Vertex> v = {V(10 + offset, 10 + offset, red), V(30 + offset, 10 + offset, red),
                                           V(30 + offset, 30 + offset, red), V(10 + offset, 30 + offset, red)};
        const std::vector<int> idx = {0, 1, 2, 0, 2, 3};
        SpanRasterizer::Fill(s.get(), nullptr, v.data(), 4, idx.data(), 6);
        int blended = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const float cx = x + 0.5f, cy = y + 0.5f;
                const bool inside = cx >= 10 + offset && cx < 30 + offset && cy >= 10 + offset && cy < 30 + offset;
                const std::uint32_t p = At(s, x, y);
                if (!inside) {
                    EXPECT_EQ(p, white) << x << "," << y << " offset " << offset;
                    continue;
                }
                ++blended;
                // Half red over white, once: the same on both sides of the diagonal.
                EXPECT_EQ(Channel(p, 16), 255) << x << "," << y;
                EXPECT_NEAR(Channel(p, 8), 127, 1) << x << "," << y << " offset " << offset;
                EXPECT_NEAR(Channel(p, 0), 127, 1) << x << "," << y;
            }
        EXPECT_EQ(blended, 400) << "offset " << offset;
    }
}

TEST(SpanRasterizer, TheClipAndTheSurfaceEdgesHold) {
    Surface s = Make(20, 20, 0xff000000u);
    const SDL_Color g{0, 255, 0, 255};
    const std::vector<SDL_Vertex> v = {V(-50, -50, g), V(70, -50, g), V(-50, 70, g)};
    const std::vector<int> idx = {0, 1, 2};
    const SDL_Rect clip{5, 6, 4, 3};
    SpanRasterizer::Fill(s.get(), &clip, v.data(), 3, idx.data(), 3);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inClip = x >= 5 && x < 9 && y >= 6 && y < 9;
            EXPECT_EQ(At(s, x, y), inClip ? 0xff00ff00u : 0xff000000u) << x << "," << y;
        }
}

TEST(SpanRasterizer, ColoursAreInterpolatedAcrossTheTriangle) {
    Surface s = Make(101, 20, 0xff000000u);
    const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const std::vector<SDL_Vertex> v = {V(0, 0, red), V(101, 0, blue), V(101, 20, blue), V(0, 20, red)};
    const std::vector<int> idx = {0, 1, 2, 0, 2, 3};
    SpanRasterizer::Fill(s.get(), nullptr, v.data(), 4, idx.data(), 6);
    const std::uint32_t mid = At(s, 50, 10);
    EXPECT_NEAR(Channel(mid, 16), 127, 3);
    EXPECT_NEAR(Channel(mid, 0), 127, 3);
    EXPECT_GT(Channel(At(s, 2, 10), 16), 240);
    EXPECT_GT(Channel(At(s, 98, 10), 0), 240);
}

TEST(SpanRasterizer, DegenerateNonFiniteAndOutOfRangeTrianglesDrawNothing) {
    Surface s = Make(10, 10, 0xff000000u);
    const SDL_Color w{255, 255, 255, 255};
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::vector<SDL_Vertex> v = {V(1, 1, w), V(8, 8, w), V(4.5f, 4.5f, w), V(nan, 1, w), V(1, inf, w),
                                       V(9, 1, w)};
    const std::vector<int> idx = {0, 1, 2, 0, 3, 5, 4, 1, 5, 0, 1, 99, -1, 1, 5};
    SpanRasterizer::Fill(s.get(), nullptr, v.data(), 6, idx.data(), static_cast<int>(idx.size()));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(At(s, x, y), 0xff000000u) << x << "," << y;
    // A surface of another format is left alone.
    Surface other(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA8888));
    EXPECT_FALSE(SpanRasterizer::CanDrawInto(other.get()));
    EXPECT_FALSE(SpanRasterizer::CanDrawInto(nullptr));
}

// A fan of long thin translucent triangles, the kind strokes and rims are made of, on whole pixels as the
// software path snaps them: the same picture as SDL's own fill, give or take a rounding step.
TEST(SpanRasterizer, AMeshComesOutAsSdlsOwnSoftwareFillDrawsIt) {
    const int w = 200, h = 160;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const SDL_Color c{30, 140, 220, 200};
    for (int i = 0; i < 24; ++i) {
        const float a0 = i * 0.26f, a1 = a0 + 0.26f;
        const int base = static_cast<int>(v.size());
        v.push_back(V(100, 80, c));
        v.push_back(V(std::round(100 + 90 * std::cos(a0)), std::round(80 + 75 * std::sin(a0)), c));
        v.push_back(V(std::round(100 + 90 * std::cos(a1)), std::round(80 + 75 * std::sin(a1)), c));
        idx.insert(idx.end(), {base, base + 1, base + 2});
    }
    Surface ours = Make(w, h, 0xfff0f0f0u);
    SpanRasterizer::Fill(ours.get(), nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                         static_cast<int>(idx.size()));
    Surface theirs = Make(w, h, 0xfff0f0f0u);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs.get());
    ASSERT_NE(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    int covered = 0, differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = At(ours, x, y), b = At(theirs, x, y);
            if (a != 0xfff0f0f0u || b != 0xfff0f0f0u) ++covered;
            int d = 0;
            for (int shift : {0, 8, 16}) d = std::max(d, std::abs(Channel(a, shift) - Channel(b, shift)));
            if (d > 4) ++differ;
        }
    ASSERT_GT(covered, 10000);
    // Only edge pixels may go the other way.
    EXPECT_LT(differ, covered / 50) << differ << " of " << covered;
}

// Tinted, turning quads of a soft picture, as particles are drawn: the same picture as SDL's own textured fill
// of the same triangles from the same texture, give or take a rounding step at the edges.
TEST(SpanRasterizer, TexturedQuadsComeOutAsSdlsOwnTexturedFillDrawsThem) {
    // A disc that fades out to its rim, in alpha, as the particle looks are; reddish on the left and bluish on the
    // right, so a mirrored or turned look shows.
    Surface texture = Make(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
            const auto a = static_cast<std::uint32_t>(std::lround(255 * std::clamp(1.0f - d, 0.0f, 1.0f)));
            const std::uint32_t rgb = x < 16 ? 0xff9060u : 0x6090ffu;
            static_cast<std::uint32_t*>(texture->pixels)[y * (texture->pitch / 4) + x] = (a << 24) | rgb;
        }
    const int w = 240, h = 180;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const SDL_Color colours[] = {{250, 80, 40, 255}, {40, 200, 90, 180}, {60, 90, 240, 120}};
    for (int i = 0; i < 9; ++i) {
        const float cx = 40.0f + 80.0f * (i % 3), cy = 30.0f + 60.0f * (i / 3), half = 18.0f + 4.0f * i;
        const float turn = 0.37f * i, c = std::cos(turn), sn = std::sin(turn);
        const SDL_Color col = colours[i % 3];
        const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const int base = static_cast<int>(v.size());
        for (int k = 0; k < 4; ++k)
            v.push_back({{std::round(cx + c * corners[k][0] - sn * corners[k][1]),
                          std::round(cy + sn * corners[k][0] + c * corners[k][1])},
                         col,
                         {uv[k][0], uv[k][1]}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Surface ours = Make(w, h, 0xff202830u);
    SpanRasterizer::FillTextured(ours.get(), nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                                 static_cast<int>(idx.size()), texture.get());
    Surface theirs = Make(w, h, 0xff202830u);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs.get());
    ASSERT_NE(r, nullptr);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, texture.get());
    ASSERT_NE(t, nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, t, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    SDL_RenderPresent(r);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    int covered = 0, differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = At(ours, x, y), b = At(theirs, x, y);
            if (a != 0xff202830u || b != 0xff202830u) ++covered;
            int d = 0;
            for (int shift : {0, 8, 16}) d = std::max(d, std::abs(Channel(a, shift) - Channel(b, shift)));
            // One texel over (the two fills step through the texture from their own corners) is 16 steps here.
            if (d > 24) ++differ;
        }
    ASSERT_GT(covered, 8000);
    EXPECT_LT(differ, covered / 50) << differ << " of " << covered;
    // A texture it cannot read draws nothing rather than garbage.
    Surface untouched = Make(w, h, 0xff202830u);
    SpanRasterizer::FillTextured(untouched.get(), nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                                 static_cast<int>(idx.size()), nullptr);
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 7) ASSERT_EQ(At(untouched, x, y), 0xff202830u);
}

}  // namespace
