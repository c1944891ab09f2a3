// The canvas component in a scene: pointer input paints through the event system, and the SDL renderer shows
// the paint under the outline. ABC_DEBUG_PNG=DIR keeps the picture (docs/paint-canvas.png is one).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/trace.h"
#include "platform/paint/paint_canvas.h"

using namespace engine;

namespace {

constexpr int W = 640, H = 400;
constexpr paint::Rgba8 kInk{30, 30, 40, 255};

// Two rings: a box and a circle, 4 px lines.
std::vector<std::uint8_t> Outline() {
    // The picture starts fully transparent, four bytes a pixel in rows from the top, so whatever
    // the loop gives no alpha stays open.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(W) * H * 4, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The box spans x 40 to 299 and y 60 to 339, and its line lies inside those bounds:
            // columns 40 to 43 on the left and 296 to 299 on the right.
            const bool box = x >= 40 && x < 300 && y >= 60 && y < 340 &&
                             (x < 44 || x >= 296 || y < 64 || y >= 336);
            // Adding 0.5 measures from the pixel's centre. The ring is opaque within 1.5 px of
            // radius 120 and fades to nothing at 2.5 px, so a pixel 2 px off gets half alpha.
            const float d = std::hypot(x + 0.5f - 470.0f, y + 0.5f - 200.0f);
            const float ring = std::clamp(2.5f - std::fabs(d - 120.0f), 0.0f, 1.0f);
            const float a = box ? 1.0f : ring;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * W + x) * 4];
            p[0] = kInk.r; p[1] = kInk.g; p[2] = kInk.b;
            p[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    return px;
}

class PaintCanvasTest : public ::testing::Test {
protected:
    // Screen size and tracing are static state, so they are set before the scene is built. The
    // step at the end gives the new objects one frame before a test reports input.
    void SetUp() override {
        Device::Reset();
        Device::SetScreenSize(W, H);
        Trace::SetQuiet(true);
        // The sink captures this fixture, which is why TearDown must remove it: the static Trace
        // would otherwise keep a pointer to a destroyed object.
        Trace::SetSink([this](const nlohmann::json& line) {
            if (line["ev"] == "error") errors.push_back(line["message"].get<std::string>());
        });
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = Color::White();
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>()->SetReferenceResolution({W, H});
        GameObject* o = GameObject::Create("Paint", root);
        UiRect& r = o->AddRect();
        // Anchored to the corner, centred at half the screen and sized W by H, the canvas covers
        // the whole view. With the reference resolution equal to the screen, a canvas pixel and a
        // screen pixel coincide, so one pair of coordinates serves for input, layer and render.
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = {W / 2.0f, H / 2.0f};
        r.sizeDelta = {W, H};
        canvas = o->AddComponent<paint::PaintCanvas>();
        canvas->Resize(W, H);
        engine.Step(1.0f / 60);
    }
    void TearDown() override {
        Trace::SetSink(nullptr);
        Trace::SetQuiet(false);
    }
    // Tests count y from the top, as the paint layer does; this converts a point to the
    // coordinates the pointer reports take.
    static Vector2 Screen(float x, float y) { return Input::ScreenFromTopLeft({x, y}, H); }
    // A drag in frames of 60 Hz, `perFrame` px apart.
    void Drag(Vector2 from, Vector2 to, float perFrame) {
        engine.input().ReportPointerDown(Screen(from.x, from.y));
        engine.Step(1.0f / 60);
        const float len = Vector2::Distance(from, to);
        // Running to len + perFrame adds a last step whose t is clamped to 1, so the drag lands
        // exactly on its end. 540 px at 33 a frame takes 17 moves, the last at 561 cut back to
        // 540. When both ends are equal the loop is skipped and nothing divides by zero.
        for (float d = perFrame; d < len + perFrame; d += perFrame) {
            const float t = std::min(d / len, 1.0f);
            engine.input().ReportPointerMove(Screen(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
            engine.Step(1.0f / 60);
        }
        engine.input().ReportPointerUp(Screen(to.x, to.y));
        engine.Step(1.0f / 60);
    }
    void Tap(Vector2 at) {
        // Press and release are stepped apart so that each gets its own frame.
        engine.input().ReportPointerDown(Screen(at.x, at.y));
        engine.Step(1.0f / 60);
        engine.input().ReportPointerUp(Screen(at.x, at.y));
        engine.Step(1.0f / 60);
    }

    Engine engine;
    paint::PaintCanvas* canvas = nullptr;
    // Messages of the trace lines whose event is "error", in order of arrival.
    std::vector<std::string> errors;
};

TEST_F(PaintCanvasTest, PointerPaintsFillsAndTheRendererShowsPaintUnderTheOutline) {
    ASSERT_TRUE(canvas->SetOutlinePicture(Outline(), W, H));
    canvas->lineConfig.brush = paint::RoundBrush(24, {230, 40, 40, 255});
    Drag({60, 120}, {600, 120}, 33);  // 2,000 px/s, right across the box's line and the ring
    canvas->lineConfig.brush = paint::NeonBrush(18, {40, 120, 255, 255});
    Drag({70, 300}, {580, 300}, 20);
    canvas->lineConfig.brush = paint::TexturedBrush(30, {30, 160, 60, 230});
    Drag({100, 200}, {260, 220}, 10);
    // EraserFor reads the config before the assignment replaces its brush, so here it still sees
    // the textured one.
    canvas->lineConfig.brush = paint::EraserFor(canvas->lineConfig, 30);
    // This crosses the red stroke at right angles. A 30 px eraser clears about x 135 to 165 at y
    // 120, and the gap check below leaves out 130 to 170 for margin.
    Drag({150, 80}, {150, 160}, 10);
    canvas->tool = paint::PaintTool::Fill;
    canvas->fillColor = {255, 210, 60, 255};
    Tap({470, 200});  // inside the circle

    const paint::PaintLayer& layer = canvas->Layers().paintLayer();
    for (int x = 60; x < 600; x += 3) {  // no gaps at 33 px a frame (but where the eraser went)
        if (x < 130 || x > 170) {
            ASSERT_EQ(layer.At(x, 120).a, 255) << x;
        }
    }
    EXPECT_EQ(layer.At(150, 120).a, 0);  // erased
    // 50 px below the tap and as far above the neon stroke at y 300, so only the fill explains
    // this colour.
    EXPECT_EQ(layer.At(470, 250), (paint::Rgba8{255, 210, 60, 255}));
    EXPECT_EQ(layer.At(620, 380).a, 0);
    EXPECT_TRUE(errors.empty());

    backends::sdl::OffscreenRenderer target(W, H);
    ASSERT_TRUE(target.Ok()) << target.Error();
    target.Render(engine);
    const auto at = [&](int x, int y) { return target.Pixel(x, y); };
    // The limits are loose to allow for blending in the renderer: the stroke's red is 230 and its
    // green 40.
    EXPECT_GT(at(200, 120).r, 200);  // paint
    EXPECT_LT(at(200, 120).g, 80);
    EXPECT_LT(at(41, 120).r, 60);    // the box's line over the stroke
    EXPECT_GT(at(150, 120).g, 240);  // erased: the white behind shows
    EXPECT_GT(at(470, 250).g, 190);  // the fill
    // Low blue tells the yellow fill, with blue 60, from the white background.
    EXPECT_LT(at(470, 250).b, 90);
    // Without the variable nothing is written. The picture is saved here, before the black stroke
    // below is added.
    if (const char* d = std::getenv("ABC_DEBUG_PNG")) {
        std::string e;
        EXPECT_TRUE(target.SavePng(std::string(d) + "/paint-canvas.png", e)) << e;
    }

    // Only the changed part is uploaded again: a later stroke dirties its own area alone.
    canvas->tool = paint::PaintTool::Brush;
    canvas->lineConfig.brush = paint::RoundBrush(10, {0, 0, 0, 255});
    Drag({500, 360}, {520, 360}, 5);
    // Rendering emptied the rect, so it now holds this stroke alone: about 30 by 10 px for a 20 px
    // drag with a 10 px brush. It is copied because the next Render empties it again.
    const paint::DirtyRect d = canvas->Layers().paintLayer().Dirty();
    EXPECT_LT(d.Width(), 60);
    EXPECT_LT(d.Height(), 30);
    target.Render(engine);
    EXPECT_TRUE(canvas->Layers().paintLayer().Dirty().Empty());
    EXPECT_LT(at(510, 360).r, 40);
}

TEST_F(PaintCanvasTest, BadOutlineIsReportedAndClearEmptiesThePaint) {
    // A 10 by 10 picture needs 400 bytes, so three are refused, with exactly one error traced.
    EXPECT_FALSE(canvas->SetOutlinePicture({1, 2, 3}, 10, 10));
    ASSERT_EQ(errors.size(), 1u);
    // Painting must still work after the refusal. It also gives ClearPaint something to remove.
    Drag({10, 10}, {300, 300}, 50);
    EXPECT_FALSE(canvas->Layers().paintLayer().IsClear());
    canvas->ClearPaint();
    EXPECT_TRUE(canvas->Layers().paintLayer().IsClear());
}

}  // namespace
