// The tracing scene with a sample banner at the bottom: the scene's canvases and camera move above the strip,
// the strip is drawn where they no longer are, the letter still traces to the end, and the screen is whole
// again when the banner goes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/ad_fixture.h"
#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "scenes/game_fixture.h"
#include "services/ads/admob/admob_manager.h"
#include "services/ads/admob/banner_ad.h"

namespace {

using platform::ads::AdSandbox;

class BannerLayoutTest : public gametest::GameSession {
protected:
    BannerLayoutTest() {
        platform::Settings::Reset();
        adtest::ResetAdvertSdks();
        qmk::ads::admob::Manager::ResetForTests();
    }
    ~BannerLayoutTest() override {
        adtest::ResetAdvertSdks();
        qmk::ads::admob::Manager::ResetForTests();
        platform::Settings::Reset();
    }

    // The lowest bottom edge, in screen pixels, of the enabled root canvases but the banner's.
    float LowestSceneCanvas() {
        float lowest = 1e9f;
        for (engine::Canvas* c : engine::CollectRootCanvases(e)) {
            if (c->coversBottomInset) continue;
            engine::Vector3 corners[4];
            c->gameObject()->rect()->GetWorldCorners(corners);
            lowest = std::min(lowest, corners[0].y);
        }
        return lowest;
    }
    float CameraBottom() {
        engine::Camera* camera = engine::Camera::Main();
        const engine::Rect view = camera->WorldViewRect();
        return camera->WorldToScreenPoint({view.x, view.y, 0}).y;
    }
};

TEST_F(BannerLayoutTest, TracingSceneLaysOutAboveTheBannerAndStillTraces) {
    ASSERT_TRUE(platform::Settings::LoadText(R"({"ads_sandbox":{"admob":{"fill":true,"load_s":0.2}}})"));
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    Run(0.5);
    EXPECT_NEAR(LowestSceneCanvas(), 0, 0.01f);
    EXPECT_NEAR(CameraBottom(), 0, 0.01f);

    qmk::ads::admob::BannerAd banner(nullptr);
    banner.ShowAd(qmk::ads::BannerPos::BOTTOM);
    Run(0.3);
    const float inset = engine::Canvas::BottomInset();
    EXPECT_NEAR(inset, AdSandbox::BANNER_HEIGHT, 0.01f);  // 1280x800 is the reference screen
    EXPECT_NEAR(LowestSceneCanvas(), inset, 0.01f);
    EXPECT_NEAR(CameraBottom(), inset, 0.01f);

    backends::sdl::OffscreenRenderer target(1280, 800);
    ASSERT_TRUE(target.Ok()) << target.Error();
    target.Render(e);
    // The strip's colour along the bottom rows, away from its text; the scene's above it.
    for (int x : {4, 640, 1275}) {
        SDL_Color strip = target.Pixel(x, 800 - 3);
        EXPECT_EQ((std::vector<int>{strip.r, strip.g, strip.b}), (std::vector<int>{255, 214, 102})) << "x " << x;
        SDL_Color above = target.Pixel(x, 800 - static_cast<int>(inset) - 3);
        EXPECT_NE((std::vector<int>{above.r, above.g, above.b}), (std::vector<int>{255, 214, 102})) << "x " << x;
    }

    TraceShape();  // the pointer reaches the strokes through the camera's new view
    bool complete = false;
    for (const auto& l : Lines("shape")) complete = complete || l["action"] == "complete";
    EXPECT_TRUE(complete);

    banner.HideAd();
    Run(0.1);
    EXPECT_EQ(engine::Canvas::BottomInset(), 0);
    EXPECT_NEAR(LowestSceneCanvas(), 0, 0.01f);
    EXPECT_NEAR(CameraBottom(), 0, 0.01f);
}

}  // namespace
