// Copies of pictures at their drawn size: the resampler that makes them (whole or in parts) and the cache that
// decides when a copy is worth making and when it goes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/backends/sdl/prepared_picture_cache.h"
#include "platform/backends/sdl/surface_scaler.h"

using backends::sdl::PictureResampler;
using backends::sdl::PixelSource;
using backends::sdl::PreparedKey;
using backends::sdl::PreparedPictureCache;

namespace {

// The tint that changes nothing, since each channel is multiplied by 255 / 255.
constexpr SDL_Color WHITE{255, 255, 255, 255};

// Results are 32-bit ARGB numbers with alpha in the top byte, unlike the R, G, B, A bytes of the
// sources. The cast to Uint8 drops the higher channels: for 0x80ff0000, Alpha gives 0x80 and Red
// 0xff.
Uint8 Alpha(Uint32 p) { return static_cast<Uint8>(p >> 24); }
Uint8 Red(Uint32 p) { return static_cast<Uint8>(p >> 16); }
Uint8 Green(Uint32 p) { return static_cast<Uint8>(p >> 8); }
Uint8 Blue(Uint32 p) { return static_cast<Uint8>(p); }

// RGBA bytes with every channel varying, some pixels see-through.
std::vector<Uint8> Pattern(int w, int h) {
    std::vector<Uint8> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<Uint8>(x * 37 + y * 11);
            p[1] = static_cast<Uint8>(x * 5 + y * 53);
            p[2] = static_cast<Uint8>((x ^ y) * 29);
            // Every fifth diagonal is fully clear. Elsewhere at most 199 is subtracted, so alpha
            // stays between 56 and 255 and is not zero by accident: at x 1, y 0 it is 255 - 7 =
            // 248.
            p[3] = (x + y) % 5 == 0 ? 0 : static_cast<Uint8>(255 - (x * 7 + y * 3) % 200);
        }
    return px;
}

// Makes the full picture in a new, tightly packed buffer. The pitch is in bytes, hence width times
// 4.
std::vector<Uint32> Whole(PictureResampler& r, const PixelSource& s, SDL_Color tint = WHITE) {
    std::vector<Uint32> out(static_cast<size_t>(r.Width()) * r.Height());
    r.Run(s, tint, {0, 0, r.Width(), r.Height()}, out.data(), r.Width() * 4);
    return out;
}

// ---------------------------------------------------------------- resampling

struct SizeCase {
    const char* name;
    int sw, sh, dw, dh;
};

class ResampleSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ResampleSizes, PartsMadeAgainOverAChangeEqualAWholePass) {
    const SizeCase& c = GetParam();
    std::vector<Uint8> px = Pattern(c.sw, c.sh);
    // px is written in place below and never resized, so the address handed over here stays good.
    const PixelSource source = PixelSource::Rgba32(px.data(), c.sw, c.sh, c.sw * 4);
    PictureResampler r({0, 0, c.sw, c.sh}, c.dw, c.dh);
    std::vector<Uint32> kept = Whole(r, source);
    // Change a small block, redo only what it touches in the kept result: it must equal a fresh whole pass.
    const SDL_Rect changed{c.sw / 3, c.sh / 2, 3, 2};
    for (int y = changed.y; y < changed.y + changed.h; ++y)
        for (int x = changed.x; x < changed.x + changed.w; ++x) {
            Uint8* p = &px[(static_cast<size_t>(y) * c.sw + x) * 4];
            p[0] = 255;
            p[1] = p[2] = 0;
            p[3] = 255;
        }
    // Touched turns the source block into the rectangle of drawn pixels that depend on it. If it
    // were too small, old pixels would stay in kept and the last comparison would fail.
    const SDL_Rect part = r.Touched(changed);
    ASSERT_GT(part.w, 0);
    ASSERT_GT(part.h, 0);
    // For "same" the limit is 24 * 24 / 4 = 144 drawn pixels. Without it, a Touched that returned
    // the whole picture would pass too.
    EXPECT_LT(part.w * part.h, c.dw * c.dh / 4) << "a small change touches a small part";
    // The output pointer is the part's own top left pixel, but the pitch stays that of the full
    // picture, so each row of the part lands in its place in kept.
    r.Run(source, WHITE, part, &kept[static_cast<size_t>(part.y) * c.dw + part.x], c.dw * 4);
    EXPECT_EQ(kept, Whole(r, source));
}

// "across" shrinks one axis (40 to 25) and grows the other (10 to 30), so the two directions are
// tried in one picture. Names end up in the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(PictureResampler, ResampleSizes,
                         ::testing::Values(SizeCase{"shrunk", 64, 48, 50, 37}, SizeCase{"grown", 20, 16, 41, 33},
                                           SizeCase{"same", 24, 24, 24, 24}, SizeCase{"across", 40, 10, 25, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureResampler, TintMultipliesAndSeeThroughEdgesKeepTheirColour) {
    // Two pixels: opaque red, clear green. Halved, the result is red at half alpha, not a muddy mix.
    const Uint8 px[] = {255, 0, 0, 255, 0, 255, 0, 0};
    const PixelSource source = PixelSource::Rgba32(px, 2, 1, 8);
    PictureResampler halve({0, 0, 2, 1}, 1, 1);
    Uint32 out = 0;
    EXPECT_FALSE(halve.Run(source, WHITE, {0, 0, 1, 1}, &out, 4));
    // Colour is weighted by alpha: red is (255 * 255 + 0 * 0) / 255 = 255, green (0 * 255 + 255 *
    // 0) / 255 = 0. A plain average would give about 128 for both. Alpha itself averages to 127.5,
    // hence the tolerance.
    EXPECT_EQ(Red(out), 255);
    EXPECT_EQ(Green(out), 0);
    EXPECT_NEAR(Alpha(out), 128, 1);
    // The tint as a renderer's colour and alpha modulation: channel times tint / 255.
    PictureResampler same({0, 0, 1, 1}, 1, 1);
    EXPECT_TRUE(same.Run(source, WHITE, {0, 0, 1, 1}, &out, 4)) << "opaque is told";
    // The source rectangle covers just the red pixel. The tint's alpha makes it 255 * 102 / 255 =
    // 102, so the pixel that was opaque under WHITE no longer is, and Run returns false.
    EXPECT_FALSE(same.Run(source, SDL_Color{128, 255, 255, 102}, {0, 0, 1, 1}, &out, 4));
    EXPECT_EQ(Red(out), 128);
    EXPECT_EQ(Blue(out), 0);
    EXPECT_EQ(Alpha(out), 102);
}

TEST(PictureResampler, GrowingInterpolatesAndShrinkingAveragesTheWholeBox) {
    // Black to white in four steps along x.
    std::vector<Uint8> px;
    for (Uint8 v : {0, 85, 170, 255}) px.insert(px.end(), {v, v, v, 255});
    const PixelSource source = PixelSource::Rgba32(px.data(), 4, 1, 16);
    PictureResampler grow({0, 0, 4, 1}, 8, 1);
    std::vector<Uint32> up = Whole(grow, source);
    for (size_t i = 1; i < up.size(); ++i) EXPECT_GE(Red(up[i]), Red(up[i - 1])) << "a smooth ramp, " << i;
    EXPECT_EQ(Red(up.front()), 0);
    EXPECT_EQ(Red(up.back()), 255);
    // Pixel centres are matched: drawn pixel 3 sits at (3 + 0.5) * 4 / 8 - 0.5 = 1.25 in the
    // source, giving 85 + 0.25 * 85 = 106.25. The first and last land at -0.25 and 3.25, beyond
    // the outer centres, and take the edge values 0 and 255.
    EXPECT_NEAR(Red(up[3]), 106, 1) << "a quarter of the way from the second source pixel to the third";
    PictureResampler shrink({0, 0, 4, 1}, 1, 1);
    EXPECT_NEAR(Red(Whole(shrink, source)[0]), (0 + 85 + 170 + 255) / 4, 1);
}

// ---------------------------------------------------------------- the cache

class PreparedCacheTest : public ::testing::Test {
protected:
    // A software renderer drawing into a plain surface gives the cache real textures without a
    // window.
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        cache = std::make_unique<PreparedPictureCache>(renderer);
    }
    // The cache goes before the renderer it was given, and the surface last, because the software
    // renderer draws into it.
    void TearDown() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    // A loader of an 8x8 picture in one colour that counts its calls.
    PreparedPictureCache::SourceLoader Loader(Uint32 argb, int* calls) {
        // The counter is held by pointer, so it must outlive the loader. Each call builds a new
        // surface.
        return [argb, calls]() -> SDL_Surface* {
            ++*calls;
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(s, nullptr, argb);
            return s;
        };
    }
    static PreparedKey Key(const char* file, int w, int h) { return {file, {0, 0, 8, 8}, w, h, 0xffffffff}; }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<PreparedPictureCache> cache;
};

TEST_F(PreparedCacheTest, ACopyIsMadeOnceTheSizeHeldAndThenReused) {
    int calls = 0;
    auto load = Loader(0xff336699, &calls);
    // One frame short of STEADY_FRAMES, so no copy may appear yet. If calls were counted instead
    // of frames, the second Get would bring the copy in about half the time.
    for (int frame = 1; frame < PreparedPictureCache::STEADY_FRAMES; ++frame) {
        cache->BeginFrame();
        EXPECT_EQ(cache->Get(Key("a", 20, 10), load), nullptr) << frame;
        EXPECT_EQ(cache->Get(Key("a", 20, 10), load), nullptr) << "asked twice in a frame counts once";
    }
    cache->BeginFrame();
    SDL_Texture* copy = cache->Get(Key("a", 20, 10), load);
    ASSERT_NE(copy, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    SDL_BlendMode mode{};
    SDL_GetTextureBlendMode(copy, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE) << "an opaque copy is not blended";
    for (int i = 0; i < 10; ++i) {
        cache->BeginFrame();
        EXPECT_EQ(cache->Get(Key("a", 20, 10), load), copy);
    }
    // One load served all the frames. Pixels counts the copy at its drawn size, 20 * 10 = 200, not
    // the 8x8 source.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cache->Pixels(), 200);
}

TEST_F(PreparedCacheTest, AnimatedSizesMakeNoCopiesAndUnusedCopiesGo) {
    int calls = 0;
    auto load = Loader(0x80ff0000, &calls);
    // Sizes run from 10 to 69 and each is seen in one frame only, so none becomes steady and the
    // loader is not even called.
    for (int frame = 0; frame < 60; ++frame) {  // growing every frame
        cache->BeginFrame();
        EXPECT_EQ(cache->Get(Key("grow", 10 + frame, 10 + frame), load), nullptr);
    }
    EXPECT_EQ(calls, 0);
    SDL_Texture* copy = nullptr;
    for (int frame = 0; frame < PreparedPictureCache::STEADY_FRAMES; ++frame) {
        cache->BeginFrame();
        copy = cache->Get(Key("grow", 80, 80), load);
    }
    ASSERT_NE(copy, nullptr);
    SDL_BlendMode mode{};
    SDL_GetTextureBlendMode(copy, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << "see-through pixels are blended";
    // These frames pass without a Get. The copy must outlast UNUSED_FRAMES - 1 of them and be gone
    // two frames later; which of those two removes it is left open.
    for (int frame = 0; frame < PreparedPictureCache::UNUSED_FRAMES - 1; ++frame) cache->BeginFrame();
    EXPECT_EQ(cache->Copies(), 1u) << "kept a while after its last use";
    cache->BeginFrame();
    cache->BeginFrame();
    EXPECT_EQ(cache->Copies(), 0u);
    EXPECT_EQ(cache->Pixels(), 0);
}

TEST_F(PreparedCacheTest, CopiesStayInTheBudgetLeastRecentlyUsedOut) {
    int calls = 0;
    auto load = Loader(0xff00ff00, &calls);
    // One copy is 3,240,000 pixels: three make 9,720,000 and fit, four make 12,960,000 and do not.
    // The static_asserts stop the build if a changed budget breaks this.
    const int side = 1800;  // four of these are over the budget
    static_assert(4LL * 1800 * 1800 > PreparedPictureCache::BUDGET_PIXELS);
    static_assert(3LL * 1800 * 1800 <= PreparedPictureCache::BUDGET_PIXELS);
    const char* files[] = {"p0", "p1", "p2", "p3"};
    for (const char* file : files) {
        SDL_Texture* copy = nullptr;
        // Each file is asked for only in its own run of frames, so p0 is the oldest when p3 is
        // made. p1 sits unused through the runs of p2 and p3, so the count of three below also
        // needs UNUSED_FRAMES to outlast those two runs.
        for (int frame = 0; frame < PreparedPictureCache::STEADY_FRAMES; ++frame) {
            cache->BeginFrame();
            copy = cache->Get(Key(file, side, side), load);
        }
        EXPECT_NE(copy, nullptr) << file;
        EXPECT_LE(cache->Pixels(), PreparedPictureCache::BUDGET_PIXELS);
    }
    EXPECT_EQ(cache->Copies(), 3u);
    // The first made (and least recently used) went: asked again it starts over.
    cache->BeginFrame();
    EXPECT_EQ(cache->Get(Key("p0", side, side), load), nullptr);
    EXPECT_NE(cache->Get(Key("p3", side, side), load), nullptr);
}

TEST_F(PreparedCacheTest, ASourceThatCannotBeReadIsNotAskedForAgainEveryFrame) {
    int calls = 0;
    auto broken = [&calls]() -> SDL_Surface* {
        ++calls;
        return nullptr;
    };
    // The loader is called once the key has been steady long enough, and its null is remembered
    // for the frames that follow. The single call expected below needs STEADY_FRAMES to be at most
    // 30.
    for (int frame = 0; frame < 30; ++frame) {
        cache->BeginFrame();
        EXPECT_EQ(cache->Get(Key("gone", 16, 16), broken), nullptr);
    }
    EXPECT_EQ(calls, 1);
}

struct QuadCase {
    const char* name;
    // y grows downwards, so an upright quad has bl below tl with the larger y. rect is compared
    // only when straight is true.
    SDL_FPoint bl, tl, tr, br;
    bool straight;
    SDL_Rect rect;
};

TEST(PreparedPictureCache, OnlyStraightUnmirroredQuadsHaveATargetRectAsTheRendererCutsIt) {
    const QuadCase cases[] = {
        {"whole pixels", {10, 30}, {10, 10}, {50, 10}, {50, 30}, true, {10, 10, 40, 20}},
        {"fractions cut down", {10.6f, 30.9f}, {10.6f, 10.2f}, {50.3f, 10.2f}, {50.3f, 30.9f}, true, {10, 10, 39, 20}},
        {"mirrored across", {50, 30}, {50, 10}, {10, 10}, {10, 30}, false, {}},
        {"upside down", {10, 10}, {10, 30}, {50, 30}, {50, 10}, false, {}},
        {"turned", {10, 30}, {12, 10}, {52, 14}, {50, 34}, false, {}},
        {"less than a pixel", {10, 30}, {10, 29.5f}, {10.5f, 29.5f}, {10.5f, 30}, false, {}},
    };
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Rect r{};
        ASSERT_EQ(PreparedPictureCache::TargetRect(c.bl, c.tl, c.tr, c.br, r), c.straight);
        if (c.straight) {
            EXPECT_TRUE(SDL_RectEquals(&r, &c.rect)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
    }
}

}  // namespace
