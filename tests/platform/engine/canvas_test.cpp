/*
 * Checks how canvases scale to the screen, place their children, take hits, sort for drawing and
 * give way to a bottom inset. Each test builds a UiScene, whose main canvas is laid out when the
 * scene runs a frame, and then reads corners in screen pixels or the collected errors. Sizes
 * inside a canvas are in canvas units, and the scale factor turns them into pixels. Settings
 * changed on a live scene are followed by a Run before the layout is read.
 */
#include "platform/engine/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui_fixture.h"

using namespace engine;
using uitest::UiScene;

namespace {

struct ScreenCase {
    int width, height;
    float match;
    float scale;  // worked out by hand from the rule
};

// Compares x and y only; z plays no part in the layout checks here.
void ExpectNear(Vector3 actual, Vector2 expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

}  // namespace

// One canvas across screen changes: each frame lays it out again to cover the screen exactly.
TEST(Canvas, ScaleFactorAndLayoutFollowTheScreen) {
    // With a reference of 1280x800 the two ratios are width / 1280 and height / 800. Match 0 takes
    // the first, match 1 the second, and 0.5 the square root of their product.
    const std::vector<ScreenCase> cases = {
        {1280, 800, 0.5f, 1.0f},       // desktop, the reference
        {1920, 1080, 0.5f, 1.42302f},  // sqrt(1.5 * 1.35)
        {2400, 1080, 0.5f, 1.59099f},  // phone: sqrt(1.875 * 1.35)
        {2048, 1536, 0.5f, 1.75271f},  // tablet: sqrt(1.6 * 1.92)
        {2400, 1080, 0.0f, 1.875f},    // width decides
        {2400, 1080, 1.0f, 1.35f},     // height decides
        {640, 400, 0.5f, 0.5f},
    };
    UiScene s;
    auto* canvas = s.canvas->GetComponent<Canvas>();
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        Device::SetScreenSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        s.Run(uitest::DT);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        // The canvas rect is measured in canvas units: 2400x1080 at scale 1.875 is 1280 x 576.
        // Scaled back up, its corners must meet the screen's exactly.
        Vector2 size = s.canvas->rect()->Size();
        EXPECT_NEAR(size.x, c.width / c.scale, 0.01f);
        EXPECT_NEAR(size.y, c.height / c.scale, 0.01f);
        Vector3 corners[4];
        s.canvas->rect()->GetWorldCorners(corners);
        ExpectNear(corners[0], {0, 0}, "bottom-left");
        ExpectNear(corners[2], {static_cast<float>(c.width), static_cast<float>(c.height)}, "top-right");
    }
}

TEST(Canvas, CornerAnchoredButtonStaysInItsCorner) {
    for (auto [w, h] : {std::pair{2400, 1080}, {2048, 1536}, {1280, 800}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        UiScene s({static_cast<float>(w), static_cast<float>(h)});
        GameObject* button = s.e.CreateObject("Close", s.canvas);
        UiRect& r = button->AddRect();
        // Anchors and pivot all sit at the top right, so the position is the offset of the
        // button's own top right corner from the canvas's.
        r.anchorMin = r.anchorMax = r.pivot = {1, 1};
        r.sizeDelta = {100, 50};
        r.anchoredPosition = {-20, -20};
        float k = s.canvas->GetComponent<Canvas>()->ScaleFactor();
        Vector3 corners[4];
        r.GetWorldCorners(corners);
        // Offsets are in canvas units and grow with the scale: at 2048x1536 the gap of 20 becomes
        // about 35 pixels. The left edge is 20 + 100 = 120 units in, the bottom edge 20 + 50 = 70
        // units down.
        ExpectNear(corners[2], {w - 20 * k, h - 20 * k}, "top-right");
        ExpectNear(corners[0], {w - 120 * k, h - 70 * k}, "bottom-left");
    }
}

// Hit tests use screen pixels through the canvas scale.
TEST(Canvas, RaycastFindsScaledWidgetsInScreenPixels) {
    UiScene s({2560, 1600});  // scale 2
    // The box is centred at (640, 400) units, which is pixel (1280, 800), and its half width of 50
    // units covers 100 pixels. So 90 pixels from the centre hits and 110 misses.
    s.Box("Play", {640, 400}, {100, 100});
    s.Run(uitest::DT);
    GameObject* hit = s.Events().RaycastTopmost({1280 + 90, 800});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "Play");
    EXPECT_EQ(s.Events().RaycastTopmost({1280 + 110, 800}), nullptr);
}

TEST(Canvas, BadSettingsAreReported) {
    UiScene s;
    auto* canvas = s.canvas->GetComponent<Canvas>();
    // A zero or NaN side is refused and the old resolution kept. A match above 1 is clamped to 1,
    // while NaN leaves the value alone. Each of the four calls adds one error.
    canvas->SetReferenceResolution({0, 800});
    canvas->SetReferenceResolution({NAN, 800});
    EXPECT_EQ(canvas->ReferenceResolution(), Canvas::DEFAULT_REFERENCE_RESOLUTION);
    canvas->SetMatchWidthOrHeight(2);
    EXPECT_EQ(canvas->MatchWidthOrHeight(), 1.0f);
    canvas->SetMatchWidthOrHeight(NAN);
    EXPECT_EQ(canvas->MatchWidthOrHeight(), 1.0f);
    EXPECT_EQ(s.errors.size(), 4u);
}

TEST(Canvas, DrawOrderIsSortingOrderThenHierarchy) {
    UiScene s;
    s.canvas->GetComponent<Canvas>()->sortingOrder = 1;
    GameObject* a = s.Box("a", {100, 100}, {10, 10});
    s.Box("a1", {100, 100}, {10, 10}, a);
    s.Box("b", {100, 100}, {10, 10});
    // Made after the others but left at the default sorting order, this canvas must still be drawn
    // before the one raised to 1.
    GameObject* under = s.e.CreateObject("Under");
    under->AddComponent<Canvas>();
    s.Box("u", {100, 100}, {10, 10}, under);
    GameObject* hiddenCanvas = s.e.CreateObject("Nested", s.canvas);
    hiddenCanvas->AddRect();
    // A disabled nested canvas takes its whole content out of the draw list, so "n" must not
    // appear.
    hiddenCanvas->AddComponent<Canvas>()->SetEnabled(false);
    s.Box("n", {100, 100}, {10, 10}, hiddenCanvas);

    std::vector<std::string> names;
    // Within one canvas a parent comes before its children and earlier siblings before later ones,
    // hence a, a1, b.
    for (Graphic* g : CollectDrawOrder(s.e)) names.push_back(g->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"u", "a", "a1", "b"}));
}

// A bottom inset (a banner strip) moves root canvases above it, except those that cover it; clearing it
// gives the whole screen back. Corners are screen pixels.
TEST(Canvas, BottomInsetLaysRootCanvasesOutAboveIt) {
    struct Case {
        int width, height;
        float inset;
        float expectedInset;  // after clamping
    };
    const std::vector<Case> cases = {
        {1280, 800, 90, 90},
        {2400, 1080, 143.2f, 143.2f},
        {640, 400, 0, 0},
        {1280, 800, 5000, 799},  // leaves one row
        {1280, 800, -20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " inset " + std::to_string(c.inset));
        UiScene s({static_cast<float>(c.width), static_cast<float>(c.height)});
        GameObject* strip = s.e.CreateObject("Strip");
        auto* covering = strip->AddComponent<Canvas>();
        // Set before the layout runs, so this canvas keeps the full screen while the scene's own
        // moves up.
        covering->coversBottomInset = true;
        Canvas::SetBottomInset(c.inset);
        s.Run(uitest::DT);
        EXPECT_NEAR(Canvas::BottomInset(), c.expectedInset, 1e-3f);
        const float above = c.height - c.expectedInset;
        EXPECT_NEAR(Canvas::ScreenSize().y, above, 1e-3f);
        auto* canvas = s.canvas->GetComponent<Canvas>();
        // The scale follows the area above the inset, not the full screen: 1280x800 with inset 90
        // gives sqrt(1 * 710 / 800), about 0.942.
        EXPECT_NEAR(canvas->ScaleFactor(),
                    Canvas::ScaleFactorFor({float(c.width), above}, Canvas::DEFAULT_REFERENCE_RESOLUTION, 0.5f), 1e-4f);
        Vector3 corners[4];
        s.canvas->rect()->GetWorldCorners(corners);
        ExpectNear(corners[0], {0, c.expectedInset}, "scene canvas bottom-left");
        ExpectNear(corners[2], {float(c.width), float(c.height)}, "scene canvas top-right");
        strip->rect()->GetWorldCorners(corners);
        ExpectNear(corners[0], {0, 0}, "covering canvas bottom-left");
        ExpectNear(corners[2], {float(c.width), float(c.height)}, "covering canvas top-right");

        Canvas::SetBottomInset(0);
        s.Run(uitest::DT);
        s.canvas->rect()->GetWorldCorners(corners);
        ExpectNear(corners[0], {0, 0}, "cleared: bottom-left");
        // Insets that are too large or negative are clamped without an error, unlike the NaN in
        // the test below.
        EXPECT_TRUE(s.errors.empty());
    }
}

// The inset belongs to its engine: a new engine starts without one; a bad value is reported and ignored.
TEST(Canvas, BottomInsetIsPerEngineAndRefusesNonNumbers) {
    {
        UiScene s;
        Canvas::SetBottomInset(80);
        Canvas::SetBottomInset(std::nanf(""));
        EXPECT_EQ(Canvas::BottomInset(), 80);
        EXPECT_EQ(s.errors.size(), 1u);
    }
    UiScene fresh;
    EXPECT_EQ(Canvas::BottomInset(), 0);
}
