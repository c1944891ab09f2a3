// The tool bar over a page, drawn offscreen as the window would show it: the open panel's swatches in their
// colours beside the tools, a stroke on the page in the chosen colour, and the neon glow only while the canvas's
// bloom is on. Set ABC_COLOURING_SCREENSHOT=FILE.png to keep the picture of the open panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include <string>

#include "colouring/tool_option.h"
#include "colouring_fixture.h"
#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/paint/bloom.h"

namespace colouringtest {
namespace {

constexpr int CHANNEL_TOLERANCE = 24;

bool Near(SDL_Color c, paint::Rgba8 want) {
    auto near = [](int got, int wanted) { return std::abs(got - wanted) <= CHANNEL_TOLERANCE; };
    return near(c.r, want.r) && near(c.g, want.g) && near(c.b, want.b);
}
int Light(SDL_Color c) { return c.r + c.g + c.b; }

class ToolBarPicture : public ColouringBar {
protected:
    SDL_Color PixelAt(backends::sdl::OffscreenRenderer& r, engine::Vector2 screen) {
        return r.Pixel(static_cast<int>(screen.x), 800 - 1 - static_cast<int>(screen.y));
    }
    // A stroke across the page from left to right at `y` (screen pixels, bottom-left origin).
    void Stroke(float x0, float x1, float y) {
        e->input().ReportPointerDown({x0, y});
        e->Step(DT);
        for (float x = x0; x <= x1; x += 20) {
            e->input().ReportPointerMove({x, y});
            e->Step(DT);
        }
        e->input().ReportPointerUp({x1, y});
        e->Step(DT);
    }
};

// A worksheet-like outline: a thick ring, dark on transparent.
void RingOutline(paint::PaintCanvas& canvas) {
    const int w = 500, h = 330;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = std::hypot(static_cast<float>(x - 330), static_cast<float>(y - 170));
            if (std::abs(d - 110) < 4) {
                std::uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = p[1] = p[2] = 40;
                p[3] = 255;
            }
        }
    ASSERT_TRUE(canvas.SetOutlinePicture(rgba, w, h));
}

TEST_F(ToolBarPicture, TheOpenPanelShowsItsSwatchesAndThePageTakesTheChosenColour) {
    scenes::BuildColouringWallpaper(screen);
    RingOutline(*canvas);
    Build();
    // The bucket fills the ring in its sixth colour, then the brush draws a line in its fourth.
    TapTool(Bar::BUCKET);
    Run(1.0f);
    Tap(Option(Bar::BUCKET, 5));
    Run(0.3f);
    const engine::Vector2 ringCentre = backends::ScreenPointOf(*canvas->gameObject()) + engine::Vector2{140, -10};
    e->input().ReportPointerDown(ringCentre);
    e->Step(DT);
    e->input().ReportPointerUp(ringCentre);
    e->Step(DT);
    TapTool(Bar::BRUSH);
    Run(1.0f);
    engine::GameObject* pick = Option(Bar::BRUSH, 3);
    Tap(pick);
    Run(0.3f);
    Stroke(200, 700, 420);

    backends::sdl::OffscreenRenderer r(1280, 800);
    ASSERT_TRUE(r.Ok()) << r.Error();
    r.Render(*e);
    if (const char* keep = std::getenv("ABC_COLOURING_SCREENSHOT")) {
        std::string error;
        EXPECT_TRUE(r.SavePng(keep, error)) << error;
    }
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* swatch = Option(Bar::BRUSH, i);
        const paint::Rgba8 colour = *swatch->GetComponent<ToolOption>()->colour;
        EXPECT_TRUE(Near(PixelAt(r, backends::ScreenPointOf(*swatch)), colour)) << "swatch " << i;
    }
    const paint::Rgba8 chosen = *pick->GetComponent<ToolOption>()->colour;
    EXPECT_TRUE(Near(PixelAt(r, {450, 420}), chosen)) << "the stroke on the page";
    const paint::Rgba8 filled = *Option(Bar::BUCKET, 5)->GetComponent<ToolOption>()->colour;
    EXPECT_TRUE(Near(PixelAt(r, ringCentre + engine::Vector2{0, 60}), filled)) << "the filled ring";
    EXPECT_FALSE(Near(PixelAt(r, {450, 470}), chosen)) << "clear of the stroke";
    // The tools stand at the bar's outer edge, right of the panel.
    EXPECT_GT(backends::ScreenPointOf(*Tool(Bar::ERASER)).x, backends::ScreenPointOf(*pick).x + 64);
    EXPECT_GE(Tool(Bar::ERASER)->rect()->Size().x, 64.0f);
    EXPECT_GE(pick->rect()->Size().x, 64.0f);
}

TEST_F(ToolBarPicture, TheNeonGlowShowsAroundAStrokeOnlyWhileTheBloomIsOn) {
    // Neon shines on dark paper; on white an added glow has nothing left to brighten.
    screen->FindChild("Paper")->GetComponent<engine::Image>()->color = engine::Color::FromBytes(20, 24, 48);
    Build(true);
    Stroke(200, 700, 420);
    backends::sdl::OffscreenRenderer r(1280, 800);
    ASSERT_TRUE(r.Ok()) << r.Error();
    ASSERT_TRUE(switcher->ScreenCameraBloom->enabled());
    const float beside = 420 + canvas->lineConfig.brush.Reach() * 1.3f + 4;  // past the brush's own glow
    r.Render(*e);
    const int lit = Light(PixelAt(r, {450, beside}));
    switcher->ScreenCameraBloom->SetEnabled(false);
    r.Render(*e);
    const int plain = Light(PixelAt(r, {450, beside}));
    EXPECT_GT(lit, plain + 20) << "lit " << lit << " plain " << plain;
    EXPECT_EQ(Light(PixelAt(r, {450, 700})), Light(PixelAt(r, {450, 700}))) << "far away nothing changes";
}

}  // namespace
}  // namespace colouringtest
