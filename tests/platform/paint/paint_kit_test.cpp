/*
 * Drives the paint layers directly, with no engine or renderer, and checks the resulting pixels. A
 * stroke goes through BeginStroke, StrokeTo and EndStroke in that order; a fill is a single call
 * bounded by the walls of the outline set beforehand. Results are read in two ways: from the paint
 * layer, where alpha 0 means no paint, or from Compose, which puts paper below and the outline on
 * top. The dirty rect collects changes until TakeDirty returns and empties it, so tests that
 * measure it empty it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/paint/canvas_layers.h"

namespace {

using paint::Brush;
using paint::CanvasLayers;
using paint::PointF;
using paint::Rgba8;

constexpr Rgba8 kRed{220, 20, 30, 255};
constexpr Rgba8 kPaper{255, 255, 255, 255};
constexpr Rgba8 kInk{10, 10, 10, 255};

// An outline picture with the given boxes' borders drawn `thick` px wide in ink.
std::vector<std::uint8_t> Rings(int w, int h, const std::vector<paint::DirtyRect>& boxes, int thick = 2) {
    // Boxes are half open and must lie inside the picture, since the index below is not checked.
    // Where boxes overlap, the same ink is simply written again.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
    for (const auto& b : boxes)
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                // The border lies inside its box: {10, 10, 110, 90} at 2 px inks columns 10, 11,
                // 108 and 109, leaving x 12 to 107 open.
                const bool edge = x < b.x0 + thick || x >= b.x1 - thick || y < b.y0 + thick || y >= b.y1 - thick;
                if (!edge) continue;
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = kInk.r; p[1] = kInk.g; p[2] = kInk.b; p[3] = kInk.a;
            }
    return px;
}

Rgba8 Pixel(const std::vector<std::uint8_t>& rgba, int w, int x, int y) {
    // Rows are w pixels long with no padding. The caller keeps x and y in range.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Drag(CanvasLayers& c, const Brush& b, PointF from, PointF to, float step) {
    c.BeginStroke(b, from);
    const float len = std::hypot(to.x - from.x, to.y - from.y);
    // The bound lets one step pass the end and the clamp pulls it back, so the last point is
    // exactly `to`. With 580 px and a step of 150 the points fall at 150, 300, 450 and 580. If
    // both points are equal no StrokeTo is made.
    for (float d = step; d < len + step; d += step) {
        const float t = std::min(d / len, 1.0f);
        c.StrokeTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    c.EndStroke();
}

// The step is the distance between pointer positions; the size is the brush's width.
struct FastCase { float step; float size; PointF from, to; };

TEST(PaintStroke, FastDragLeavesNoGaps) {
    const FastCase cases[] = {
        {150.0f, 10.0f, {10, 100}, {590, 100}},  // a 60 Hz frame at 9,000 px/s
        {400.0f, 4.0f, {10, 10}, {590, 190}},    // diagonal, a thin brush, huge jumps
        {33.0f, 40.0f, {30, 30}, {570, 170}},
    };
    for (const auto& tc : cases) {
        CanvasLayers c(600, 200);
        Drag(c, paint::RoundBrush(tc.size, kRed), tc.from, tc.to, tc.step);
        const float len = std::hypot(tc.to.x - tc.from.x, tc.to.y - tc.from.y);
        // Sampling each half pixel along the centre line lets no pixel-wide gap slip between
        // samples. The paint is opaque, so anything less than 255 is a gap.
        for (float d = 0; d <= len; d += 0.5f) {
            const int x = static_cast<int>(tc.from.x + (tc.to.x - tc.from.x) * d / len);
            const int y = static_cast<int>(tc.from.y + (tc.to.y - tc.from.y) * d / len);
            ASSERT_EQ(c.paintLayer().At(x, y).a, 255) << "gap at " << x << "," << y << " step " << tc.step;
        }
    }
}

TEST(PaintStroke, AlphaAlongAManySegmentStrokeIsUniform) {
    // Translucent paint: stacked stamps would show darker dots where segments meet.
    const Rgba8 half{40, 90, 200, 128};
    // The same line is cut into anything from 19 to 360 segments; the count must not show in the
    // alpha.
    for (float step : {1.0f, 2.5f, 7.3f, 19.0f}) {
        for (const auto& brush : {paint::RoundBrush(24, half), paint::RoundBrush(24, half, 0.4f)}) {
            CanvasLayers c(400, 100);
            Drag(c, brush, {20, 50.3f}, {380, 50.3f}, step);
            // Rows 30 to 70 span the 24 px brush with room on both sides. Columns 60 to 339 stay
            // clear of the rounded ends at 20 and 380, where alpha really does vary along a row.
            for (int y = 30; y <= 70; ++y) {
                int lo = 255, hi = 0;
                for (int x = 60; x < 340; ++x) {
                    lo = std::min<int>(lo, c.paintLayer().At(x, y).a);
                    hi = std::max<int>(hi, c.paintLayer().At(x, y).a);
                }
                // Edge rows may have any alpha, as long as it is the same along the row; one unit
                // is allowed for rounding.
                ASSERT_LE(hi - lo, 1) << "row " << y << " step " << step;
                if (y == 50) {
                // The row beside the stroke's centre must have the colour's own alpha. Two stacked
                // stamps of 128 would come out near 192.
                ASSERT_EQ(hi, 128);
            }
            }
        }
    }
}

TEST(PaintStroke, NeonGlowsBeyondTheCoreWithABrightCore) {
    CanvasLayers normal(200, 100), neon(200, 100);
    const Rgba8 blue{20, 60, 230, 255};
    Drag(normal, paint::RoundBrush(20, blue), {40, 50}, {160, 50}, 5);
    Drag(neon, paint::NeonBrush(20, blue), {40, 50}, {160, 50}, 5);
    // Past the brush radius (10) a round brush leaves nothing, neon a fading glow.
    for (int dy : {12, 14, 17}) {
        EXPECT_EQ(normal.paintLayer().At(100, 50 + dy).a, 0) << dy;
        EXPECT_GT(neon.paintLayer().At(100, 50 + dy).a, 0) << dy;
    }
    // The glow must fall off with distance, and the next check wants it gone 21 px out.
    EXPECT_GT(neon.paintLayer().At(100, 50 + 12).a, neon.paintLayer().At(100, 50 + 17).a);
    EXPECT_EQ(neon.paintLayer().At(100, 50 + 21).a, 0);
    // The blue asked for has red 20 and green 60, so values above 150 can only come from white
    // mixed into the core.
    const Rgba8 core = neon.paintLayer().At(100, 50);
    EXPECT_GT(core.r, 150);  // whitened
    EXPECT_GT(core.g, 150);
    EXPECT_EQ(core.a, 255);
}

TEST(PaintStroke, TexturedBrushStampsItsMaskWithoutStacking) {
    const Brush tex = paint::TexturedBrush(30, {0, 150, 0, 200});
    CanvasLayers once(100, 100), twice(100, 100);
    once.BeginStroke(tex, {50, 50});
    once.EndStroke();
    twice.BeginStroke(tex, {50, 50});
    // Moves to the same spot add no length, so the result must match the single stamp byte for
    // byte.
    twice.StrokeTo({50, 50});
    twice.StrokeTo({50, 50});
    twice.EndStroke();
    EXPECT_EQ(once.paintLayer().Pixels(), twice.paintLayer().Pixels());
    int painted = 0, distinct = 0, last = -1;
    for (int x = 35; x < 65; ++x) {
        const int a = once.paintLayer().At(x, 50).a;
        painted += a > 0;
        // This counts changes between neighbours, not different values: 0, 50, 50, 0 gives 3.
        // Starting from -1 makes the first pixel count as a change.
        distinct += a != last;
        last = a;
    }
    EXPECT_GT(painted, 20);
    EXPECT_GT(distinct, 5);  // grain, not a flat disc
    // 30 px above the centre is outside a stamp that reaches 15 px.
    EXPECT_EQ(once.paintLayer().At(50, 20).a, 0);
}

// softRim says whether paint should survive just inside the eraser's edge.
struct EraseCase { Brush eraser; bool softRim; };

TEST(PaintEraser, RestoresThePaperNeverTheOutline) {
    const EraseCase cases[] = {{paint::NormalEraser(30), false}, {paint::AdvancedEraser(30), true}};
    for (const auto& tc : cases) {
        CanvasLayers c(200, 100);
        // The second box puts vertical lines at x 90, 91, 108 and 109, right across the path of
        // both strokes.
        ASSERT_TRUE(c.SetOutline(Rings(200, 100, {{0, 0, 200, 100}, {90, 0, 110, 100}}), 200, 100));
        // The paint covers y 20 to 80, while the 30 px eraser covers only 35 to 65, leaving a band
        // of paint on each side for the checks below.
        Drag(c, paint::RoundBrush(60, kRed), {20, 50}, {180, 50}, 10);
        Drag(c, tc.eraser, {20, 50}, {180, 50}, 10);
        const auto shown = c.Compose(kPaper);
        for (int x = 30; x < 170; ++x) {
            // Ink must survive at these four columns and bare paper must show elsewhere. An eraser
            // that touched the outline would leave paper there too.
            const bool line = (x >= 90 && x < 92) || (x >= 108 && x < 110);
            EXPECT_EQ(Pixel(shown, 200, x, 50), line ? kInk : kPaper) << x;
        }
        // The rim: a hard eraser cuts cleanly, the soft one leaves paint fading out.
        const int rimAlpha = c.paintLayer().At(100 - 40, 50 + 13).a;
        if (tc.softRim) {
            EXPECT_GT(rimAlpha, 0);
        } else {
            EXPECT_EQ(rimAlpha, 0);
        }
        EXPECT_EQ(c.paintLayer().At(60, 50 + 25).a, 255);  // beyond the eraser the paint stays
    }
}

TEST(PaintFill, StopsAtTheOutlineAndGoesAroundAHole) {
    const int w = 120, h = 100;
    CanvasLayers c(w, h);
    // An outer box, and a box inside it: the ring between them is the region; the inner box is the hole.
    ASSERT_TRUE(c.SetOutline(Rings(w, h, {{10, 10, 110, 90}, {40, 30, 80, 60}}), w, h));
    const int filled = c.Fill({20, 20}, kRed);
    // The outer box is 96 by 76 inside its walls. The inner box is taken off whole, walls
    // included, which leaves 7296 - 1200 = 6096. Wall pixels that take the colour are not counted.
    EXPECT_EQ(filled, (96 * 76) - (40 * 30));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool outer = x >= 10 && x < 110 && y >= 10 && y < 90;
            const bool innerOpen = x >= 12 && x < 108 && y >= 12 && y < 88;
            const bool hole = x >= 40 && x < 80 && y >= 30 && y < 60;
            const bool holeOpen = x >= 42 && x < 78 && y >= 32 && y < 58;
            const Rgba8 p = c.paintLayer().At(x, y);
            // Wall pixels match neither branch, so the loop skips them; the three checks after it
            // cover the ones that matter.
            if (!outer || holeOpen) {
                ASSERT_EQ(p.a, 0) << x << "," << y;
            } else if (innerOpen && !hole) {
                ASSERT_EQ(p, kRed) << x << "," << y;
            }
        }
    // The wall pixels bordering the region take the colour, so no fringe shows; the far side of a wall does not.
    EXPECT_EQ(c.paintLayer().At(11, 50), kRed);
    EXPECT_EQ(c.paintLayer().At(40, 45), kRed);
    EXPECT_EQ(c.paintLayer().At(41, 45).a, 0);  // the line's far pixel borders the hole, not the region
}

// The expected count is 0 when the fill cannot start, on a wall or off the canvas.
struct FillEdge { PointF at; int filled; };

TEST(PaintFill, EdgeCases) {
    const int w = 60, h = 40;
    const FillEdge cases[] = {
        {{5, 5}, 60 * 40 - 30 * 20},  // outside the box: everything but the box
        {{10, 10}, 0},                // on a wall
        {{-1, 5}, 0},
        {{60, 5}, 0},
        {{20, 20}, 26 * 16},  // inside the box
    };
    for (const auto& tc : cases) {
        // The box is 30 by 20 with 2 px walls, so 26 by 16 = 416 pixels are open inside it, and
        // 2400 - 600 = 1800 lie outside.
        CanvasLayers c(w, h);
        c.SetOutline(Rings(w, h, {{10, 10, 40, 30}}), w, h);
        EXPECT_EQ(c.Fill(tc.at, kRed), tc.filled) << tc.at.x << "," << tc.at.y;
    }
    CanvasLayers open(w, h);  // no outline: the whole canvas
    EXPECT_EQ(open.Fill({3, 3}, kRed), w * h);
}

TEST(PaintCanvasLayers, BadOutlineIsRefusedAndLeavesNoWalls) {
    CanvasLayers c(50, 50);
    // 50 by 50 needs 10,000 bytes. These ten are all 255, so a partial copy would leave walls and
    // lower the fill count below.
    EXPECT_FALSE(c.SetOutline(std::vector<std::uint8_t>(10, 255), 50, 50));
    EXPECT_FALSE(c.SetOutline({}, 0, 0));
    EXPECT_EQ(c.Fill({1, 1}, kRed), 50 * 50);
}

TEST(PaintCanvasLayers, ClearEmptiesThePaint) {
    CanvasLayers c(100, 80);
    Drag(c, paint::RoundBrush(20, kRed), {10, 10}, {90, 70}, 8);
    c.Fill({50, 5}, kRed);
    ASSERT_FALSE(c.paintLayer().IsClear());
    // Emptying the rect here means the one read at the end comes from what follows.
    c.paintLayer().TakeDirty();
    c.BeginStroke(paint::RoundBrush(20, kRed), {50, 40});  // a stroke in progress ends with the clear
    c.Clear();
    EXPECT_TRUE(c.paintLayer().IsClear());
    EXPECT_FALSE(c.Stroking());
    const auto d = c.paintLayer().Dirty();
    // Clearing marks the whole canvas dirty, not just where paint was, so that whoever uploads by
    // dirty rect replaces the old picture everywhere.
    EXPECT_EQ(d.Width(), 100);
    EXPECT_EQ(d.Height(), 80);
}

TEST(PaintCanvasLayers, OutlineStaysOnTopOfPaint) {
    CanvasLayers c(80, 80);
    c.SetOutline(Rings(80, 80, {{20, 20, 60, 60}}, 3), 80, 80);
    Drag(c, paint::RoundBrush(30, kRed), {10, 40}, {70, 40}, 6);
    // The fill starts on red paint inside the box, and the box's walls must hold it in: the stroke
    // outside, at (10, 40), is still expected red below.
    c.Fill({40, 30}, {0, 200, 0, 255});
    const auto shown = c.Compose(kPaper);
    EXPECT_EQ(Pixel(shown, 80, 21, 40), kInk);  // the line, painted over twice
    EXPECT_EQ(Pixel(shown, 80, 40, 59), kInk);
    EXPECT_EQ(Pixel(shown, 80, 10, 40), kRed);
    EXPECT_EQ(Pixel(shown, 80, 5, 5), kPaper);
    EXPECT_TRUE(c.outline().IsWall(21, 40, paint::kDefaultWallAlpha));
}

TEST(PaintCanvasLayers, DirtyRectCoversOnlyTheStroke) {
    CanvasLayers c(300, 200);
    c.paintLayer().TakeDirty();
    Drag(c, paint::RoundBrush(10, kRed), {100, 100}, {140, 100}, 5);
    const auto d = c.paintLayer().TakeDirty();
    // The stroke with its 5 px radius spans x 95 to 145 and y 95 to 105, and the rect must contain
    // that. The size limits after it allow some margin but not a whole-canvas rect.
    EXPECT_LE(d.x0, 95);
    EXPECT_GE(d.x1, 145);
    EXPECT_LE(d.y0, 95);
    EXPECT_GE(d.y1, 105);
    EXPECT_LT(d.Width(), 80);
    EXPECT_LT(d.Height(), 40);
    EXPECT_TRUE(c.paintLayer().Dirty().Empty());
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (!d.Contains(x, y)) {
                // Paint outside the rect would be missed by an upload that trusts it.
                ASSERT_EQ(c.paintLayer().At(x, y).a, 0);
            }
}

}  // namespace
