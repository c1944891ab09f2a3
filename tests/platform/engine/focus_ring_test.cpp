/*
 * Checks the focus ring in two ways. The shape tests build it from a bare rectangle and a canvas
 * scale and look at its edges and its strip of points, with no engine running. The drawing test
 * sets up a scene, walks the focus to a button, renders off screen and compares single pixels with
 * the ring's, the button's and the backdrop's colours. Its points on the band are computed from
 * the ring the scene reports, so they follow a change of padding or width.
 */
#include "platform/engine/focus_ring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "focus_fixture.h"
#include "platform/backends/sdl/offscreen_renderer.h"

using namespace engine;
using focustest::FocusScene;

namespace {

// Points on the edge count as inside, and the slack absorbs float rounding in the arc points.
bool Inside(Rect r, Vector2 p, float slack = 1e-3f) {
    return p.x >= r.x - slack && p.x <= r.x + r.width + slack && p.y >= r.y - slack && p.y <= r.y + r.height + slack;
}

// Scales each 0..1 channel to 0..255 before comparing: 0.2 becomes 51, so 43 to 59 pass. Alpha is
// not compared.
bool Near(SDL_Color pixel, Color colour, int tolerance = 8) {
    auto close = [tolerance](Uint8 got, float want) { return std::abs(int(got) - int(std::lround(want * 255))) <= tolerance; };
    return close(pixel.r, colour.r) && close(pixel.g, colour.g) && close(pixel.b, colour.b);
}

}  // namespace

TEST(FocusRingShape, TheBandLiesBetweenItsEdgesAndCloses) {
    struct ShapeCase {
        const char* name;
        Rect control;
    };
    for (const ShapeCase& k : {ShapeCase{"wide", {100, 200, 300, 80}}, ShapeCase{"tall", {50, 50, 40, 400}},
                               ShapeCase{"tiny", {10, 10, 2, 2}}}) {
        const FocusRing ring = FocusRing::ForControl(k.control, 1);
        const Rect out = ring.Outer(), in = ring.Inner();
        EXPECT_NEAR(in.x, k.control.x - FocusRing::PADDING, 1e-3f) << k.name;
        EXPECT_NEAR(out.width, k.control.width + 2 * (FocusRing::PADDING + FocusRing::WIDTH), 1e-3f) << k.name;
        // Even entries lie on the outer edge and odd ones on the inner edge, so each pair spans
        // the band.
        const std::vector<Vector2> strip = ring.Strip();
        ASSERT_EQ(strip.size() % 2, 0u) << k.name;
        // Five pairs are the least for four corners plus the repeated first pair; the assertion
        // also keeps the indexing below in range.
        ASSERT_GE(strip.size(), 10u) << k.name;
        EXPECT_EQ(strip[0], strip[strip.size() - 2]) << k.name << ": the strip closes";
        EXPECT_EQ(strip[1], strip.back()) << k.name;
        float minX = out.x + out.width, maxX = out.x, minY = out.y + out.height, maxY = out.y;
        for (size_t i = 0; i < strip.size(); i += 2) {
            const Vector2 o = strip[i], n = strip[i + 1];
            EXPECT_TRUE(Inside(out, o)) << k.name << " outer point " << i;
            EXPECT_TRUE(Inside(in, n)) << k.name << " inner point " << i;
            minX = std::min(minX, o.x), maxX = std::max(maxX, o.x), minY = std::min(minY, o.y), maxY = std::max(maxY, o.y);
            // The band keeps its width round the corners too (their arcs share a centre).
            EXPECT_NEAR(Vector2::Distance(o, n), FocusRing::WIDTH, 1e-3f) << k.name << " pair " << i;
        }
        EXPECT_NEAR(minX, out.x, 1e-3f) << k.name << ": the band reaches each side of its outer edge";
        EXPECT_NEAR(maxX, out.x + out.width, 1e-3f) << k.name;
        EXPECT_NEAR(minY, out.y, 1e-3f) << k.name;
        EXPECT_NEAR(maxY, out.y + out.height, 1e-3f) << k.name;
        // Rounded: the outer corner point itself is cut off.
        EXPECT_GT(Vector2::Distance(strip[0], {out.x + out.width, out.y}), 1.0f) << k.name;
    }
}

TEST(FocusRingShape, ABadCanvasScaleFallsBackToOne) {
    // NaN compares false with everything, so a plain test for zero or less would let it through;
    // positive infinity would pass it too.
    for (float bad : {0.0f, -2.0f, std::nanf(""), INFINITY}) {
        const FocusRing ring = FocusRing::ForControl({0, 0, 10, 10}, bad);
        EXPECT_EQ(ring.width, FocusRing::WIDTH);
        EXPECT_EQ(ring.radius, FocusRing::RADIUS);
    }
}

// The renderer draws the ring over everything, around the focused control and nowhere else.
TEST(FocusRingDraw, TheScreenShowsTheRingAroundTheFocusedControlOnTop) {
    FocusScene s;
    GameObject* backdrop = s.Box("Backdrop", {640, 400}, {1280, 800});
    backdrop->GetComponent<Image>()->color = {0.2f, 0.6f, 0.9f, 1};
    // Centre and size: the button covers x 540 to 740 and the sticker below 730 to 790, so they
    // overlap by ten units.
    Button* play = s.Clickable("Play", {640, 400}, {200, 120});
    play->gameObject()->GetComponent<Image>()->color = {0.1f, 0.7f, 0.2f, 1};
    s.Clickable("Other", {200, 650}, {100, 100});
    // A picture drawn after the button that hangs over its right edge but lets the pointer through: the ring
    // still goes over it.
    GameObject* sticker = s.Box("Sticker", {760, 400}, {60, 300});
    sticker->GetComponent<Image>()->color = {0.9f, 0.9f, 0.1f, 1};
    sticker->GetComponent<Image>()->raycastTarget = false;

    backends::sdl::OffscreenRenderer r(1280, 800);
    ASSERT_TRUE(r.Ok()) << r.Error();
    s.Run(uitest::DT);
    s.Walk(2);
    ASSERT_EQ(s.Focused(), "Play");
    const FocusRing ring = *s.Focus().Ring();
    r.Render(s.e);

    // Mid-band points on each side, in the PNG's top-left coordinates.
    const Rect band = ring.Outer();
    const float mid = ring.width / 2;
    // Scene y grows upwards and image y downwards: {200, 650} becomes pixel (200, 150).
    auto png = [](Vector2 p) { return std::pair<int, int>{int(std::lround(p.x)), int(std::lround(800 - p.y))}; };
    // Half a band width in from the outer edge, and at the middle of each side, away from the
    // rounded corners.
    const Vector2 onBand[] = {{640, band.y + mid},                       // bottom
                              {640, band.y + band.height - mid},         // top
                              {band.x + mid, 400},                       // left
                              {band.x + band.width - mid, 400}};         // right, over the sticker
    for (Vector2 p : onBand) {
        auto [x, y] = png(p);
        EXPECT_TRUE(Near(r.Pixel(x, y), FocusRing::COLOR)) << "ring missing at " << x << "," << y;
    }
    auto [cx, cy] = png({640, 400});
    EXPECT_TRUE(Near(r.Pixel(cx, cy), {0.1f, 0.7f, 0.2f, 1})) << "the control itself shows through";
    auto [gx, gy] = png({640, ring.Inner().y + ring.padding / 2});
    EXPECT_TRUE(Near(r.Pixel(gx, gy), {0.2f, 0.6f, 0.9f, 1})) << "the gap between control and band is left clear";
    auto [ox, oy] = png({200, 650});
    // Other's left edge is at x 150, so this pixel at 145 lies just outside it.
    EXPECT_TRUE(Near(r.Pixel(ox - 55, oy), {0.2f, 0.6f, 0.9f, 1})) << "no ring round the other button";
    // The outer corner is rounded off.
    auto [kx, ky] = png({band.x + 1, band.y + 1});
    EXPECT_TRUE(Near(r.Pixel(kx, ky), {0.2f, 0.6f, 0.9f, 1})) << "corner";

    // Once the focus goes, so does the ring.
    s.Tap({1200, 100});
    r.Render(s.e);
    // The bottom point has only the backdrop under it; the one on the right would show the
    // sticker.
    auto [bx, by] = png(onBand[0]);
    EXPECT_TRUE(Near(r.Pixel(bx, by), {0.2f, 0.6f, 0.9f, 1}));
}
