// The promotion surfaces' press-and-hold gate, on the template they use: what a hold lets through, what an
// early release does, what Show and a new activation reset, the pointer route, and the gate as drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/backends/screen_point.h"
#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "promotion/promo_parental.h"
#include "scenes/promo_parental_template.h"
#include "support/trace_capture.h"

namespace {

using scenes::PromoParentalTemplate;

constexpr float DT = 1.0f / 60.0f;

class PromoParentalTest : public ::testing::Test {
protected:
    PromoParentalTest() {
        engine::Device::SetScreenSize(1280, 800);
        canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        gate = scenes::BuildPromoParental(canvas);
    }
    ~PromoParentalTest() override { engine::Device::Reset(); }

    void ShowCounting() {
        gate->Show([this] { ++calls; });
    }
    // Frames until the gate hides (at most `limit` seconds); the engine time it took, or -1.
    double HoldUntilHidden(float limit = 5) {
        const double start = e.Time();
        for (double end = start + limit; e.Time() < end;) {
            e.Step(DT);
            if (!gate->IsShown()) return e.Time() - start;
        }
        return -1;
    }
    engine::Vector2 HoldButton() const {
        return backends::ScreenPointOf(*e.Find(PromoParentalTemplate::HOLD_BUTTON));
    }

    testsupport::TraceCapture trace;
    engine::Engine e;
    engine::GameObject* canvas = nullptr;
    PromoParental* gate = nullptr;
    int calls = 0;
};

TEST_F(PromoParentalTest, StartsHiddenAndEmptyUntilShown) {
    EXPECT_FALSE(gate->IsShown());
    EXPECT_EQ(e.Find(PromoParentalTemplate::HOLD_BUTTON), nullptr);
    ShowCounting();
    EXPECT_TRUE(gate->IsShown());
    EXPECT_EQ(gate->Fill(), 0);
    EXPECT_EQ(gate->timer->FillAmount(), 0);
    e.RunFor(3, DT);
    EXPECT_EQ(gate->Fill(), 0) << "nothing fills without a press";
    EXPECT_EQ(calls, 0);
}

TEST_F(PromoParentalTest, ReleasingAt98HundredthsEmptiesTheTimerAndLetsNothingThrough) {
    gate->speed = 0.49f / DT;  // 0.49 a frame: 0.98 after two frames, still short of 0.99
    ShowCounting();
    gate->Press();
    e.Step(DT);
    e.Step(DT);
    ASSERT_NEAR(gate->Fill(), 0.98f, 1e-5f);
    gate->Release();
    EXPECT_EQ(gate->Fill(), 0);
    EXPECT_EQ(gate->timer->FillAmount(), 0);
    e.RunFor(1, DT);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(gate->IsShown());
    // Held on, the third frame fills it past 0.99 and the fourth lets it through.
    gate->Press();
    for (int i = 0; i < 3; ++i) e.Step(DT);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(gate->Fill(), 1);
    e.Step(DT);
    EXPECT_EQ(calls, 1);
}

TEST_F(PromoParentalTest, HoldingThroughCallsOnceHidesAndLeavesTheTimerFull) {
    ShowCounting();
    gate->Press();
    const double took = HoldUntilHidden();
    const double expected = PromoParental::FULL_AT / gate->speed;
    EXPECT_GE(took, expected - DT);
    EXPECT_LE(took, expected + 2.5 * DT);  // the frame that reaches 0.99, then the one that sees it
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gate->pressed);
    EXPECT_EQ(gate->Fill(), 1);
    // The finger lifts after the gate closed, and presses land on it while it is closed: nothing changes.
    gate->Release();
    gate->Press();
    e.RunFor(2, DT);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gate->Fill(), 1);
    EXPECT_EQ(gate->timer->FillAmount(), 1);
}

TEST_F(PromoParentalTest, ShowAfterACompletedHoldStartsEmptyWithTheNewCallback) {
    ShowCounting();
    gate->Press();
    ASSERT_GT(HoldUntilHidden(), 0);
    int second = 0;
    gate->Show([&] { ++second; });
    EXPECT_EQ(gate->Fill(), 0);
    EXPECT_TRUE(gate->IsShown());
    EXPECT_FALSE(gate->pressed);
    gate->Press();
    ASSERT_GT(HoldUntilHidden(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(PromoParentalTest, WithNoCallbackCompletionOnlyHides) {
    gate->Show(nullptr);
    gate->Press();
    EXPECT_GT(HoldUntilHidden(), 0);
    EXPECT_FALSE(gate->IsShown());
    EXPECT_TRUE(trace.errors.empty());
}

TEST_F(PromoParentalTest, ANewActivationEmptiesTheTimerAndHidesTheGate) {
    ShowCounting();
    gate->Press();
    e.RunFor(0.5f, DT);
    ASSERT_GT(gate->Fill(), 0.2f);
    gate->gameObject()->SetActive(false);
    gate->gameObject()->SetActive(true);
    EXPECT_EQ(gate->Fill(), 0);
    EXPECT_FALSE(gate->IsShown());
    EXPECT_FALSE(gate->pressed);
    e.RunFor(3, DT);
    EXPECT_EQ(calls, 0);
}

TEST_F(PromoParentalTest, TheHoldButtonPressesAndReleasesThroughThePointer) {
    ShowCounting();
    const engine::Vector2 p = HoldButton();
    e.input().ReportPointerDown(p);
    e.RunFor(0.5f, DT);
    EXPECT_TRUE(gate->pressed);
    EXPECT_GT(gate->Fill(), 0.2f);
    e.input().ReportPointerUp(p);
    e.Step(DT);
    EXPECT_EQ(gate->Fill(), 0);
    EXPECT_EQ(calls, 0);
    e.input().ReportPointerDown(p);
    e.RunFor(2, DT);
    EXPECT_EQ(calls, 1);
    e.input().ReportPointerUp(p);
    e.Step(DT);
    EXPECT_EQ(gate->Fill(), 1);
}

// Half held, drawn offscreen: the ring is filled clockwise from the top, so the right half shows the fill colour
// and the left half the pale track. Kept as TempDir()/parental-gate.png to look at.
TEST_F(PromoParentalTest, HalfHeldTheRingIsFilledDownItsRightSide) {
    // Warm paper behind it, as on a promotion surface.
    engine::GameObject* paper = e.CreateObject("Paper", canvas);
    paper->AddRect().Stretch();
    auto* back = paper->AddComponent<engine::Image>();
    back->color = engine::Color::FromBytes(255, 243, 224);
    back->raycastTarget = false;
    paper->SetSiblingIndex(0);
    ShowCounting();
    gate->speed = 1;
    gate->Press();
    while (gate->Fill() < 0.5f) e.Step(DT);
    backends::sdl::OffscreenRenderer renderer(1280, 800);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    renderer.Render(e);
    const engine::Vector2 centre = HoldButton();  // bottom-left origin
    const int cx = static_cast<int>(std::lround(centre.x));
    const int cy = 800 - static_cast<int>(std::lround(centre.y));
    const int r = static_cast<int>(PromoParentalTemplate::HOLD_BUTTON_SIDE / 2 - 20);  // the ring's centre line
    auto green = [](SDL_Color c) { return c.g > 130 && c.r < 90 && c.b < 110; };
    EXPECT_TRUE(green(renderer.Pixel(cx + r, cy))) << "right";
    EXPECT_TRUE(green(renderer.Pixel(cx + r * 7 / 10, cy - r * 7 / 10))) << "top right";
    EXPECT_FALSE(green(renderer.Pixel(cx - r, cy))) << "left";
    EXPECT_FALSE(green(renderer.Pixel(cx - r * 7 / 10, cy + r * 7 / 10))) << "bottom left";
    std::string error;
    EXPECT_TRUE(renderer.SavePng((std::filesystem::path(::testing::TempDir()) / "parental-gate.png").string(), error))
        << error;
}

}  // namespace
