/*
 * Checks how an orthographic camera maps between screen pixels and world points, which camera
 * counts as the main one, and how a bottom inset narrows the area the view fills. Tests set the
 * screen through static Device calls, build cameras in the fixture's engine and compare points in
 * both directions. Screen size is shared state outside the fixture, so it is reset around each
 * test, and error lines are gathered by a trace capture.
 */
#include "platform/engine/camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/trace.h"
#include "support/trace_capture.h"

namespace {

using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, const std::string& label) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << label;
    EXPECT_NEAR(a.y, b.y, 1e-3) << label;
    EXPECT_NEAR(a.z, b.z, 1e-3) << label;
}

// Screen size is set through static calls and would carry over into the next test, hence the reset
// on both sides.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::Reset();
    }
    void TearDown() override {
        engine::Device::Reset();
    }

    engine::Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        auto* o = e.CreateObject(name);
        o->tag = tag;
        return o->AddComponent<engine::Camera>();
    }

    engine::Engine e;
    testsupport::TraceCapture capture;
    // Refers into capture, so it must be declared after it: members are initialised in declaration
    // order.
    std::vector<std::string>& errors = capture.errors;
};

TEST_F(CameraTest, ScreenAndWorldMapOntoEachOther) {
    struct Case {
        int width, height;
        float size;
        Vector3 position;
        Vector3 bottomLeftWorld;  // where screen (0, 0) lands
    };
    // Half the view's height is the size, and half its width is that times width / height. For
    // 1280x800 and size 5 this gives 5 * 1.6 = 8, so the lower left corner is (-8, -5) from a
    // camera at the origin.
    std::vector<Case> cases = {
        {1280, 800, 5, {0, 0, -10}, {-8, -5, -10}},
        {800, 800, 2, {3, 1, -10}, {1, -1, -10}},
        {1920, 1080, 10, {-4, 2, 0}, {-4 - 160.f / 9, -8, 0}},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        engine::Device::SetScreenSize(c.width, c.height);
        engine::Camera* cam = MakeCamera("cam" + label);
        cam->SetOrthographicSize(c.size);
        cam->transform().SetPosition(c.position);

        ExpectNear(cam->ScreenToWorldPoint({0, 0, 0}), c.bottomLeftWorld, label);
        // The z of a screen point is the distance in front of the camera: depth 10 lands 10 units
        // along z from its position, and depth 0 on the camera's own plane.
        ExpectNear(cam->ScreenToWorldPoint({c.width / 2.f, c.height / 2.f, 10}), c.position + Vector3(0, 0, 10), label);
        // One size above the centre is the top edge of the view, so y must be the full screen
        // height.
        ExpectNear(cam->WorldToScreenPoint(c.position + Vector3(0, c.size, 4)), {c.width / 2.f, float(c.height), 4},
                   label);
        for (Vector3 screen : {Vector3(17, 33, 0), Vector3(c.width - 1.f, 5, 2), Vector3(c.width * 0.3f, c.height * 0.9f, 7)})
            ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, label);

        engine::Rect view = cam->WorldViewRect();
        EXPECT_NEAR(view.height, 2 * c.size, 1e-4) << label;
        EXPECT_NEAR(view.width / view.height, float(c.width) / float(c.height), 1e-4) << label;
        // Removes the camera at once, so the cases don't pile up cameras in the one engine.
        engine::DestroyImmediate(cam->gameObject());
    }
}

// The tag wins over creation order, but only while the camera is enabled and its object active.
// Otherwise the choice falls back to an enabled untagged camera, and to null when none is left.
TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    engine::Camera* plain = MakeCamera("plain");
    EXPECT_EQ(engine::Camera::Main(), plain);
    engine::Camera* tagged = MakeCamera("tagged", engine::Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(engine::Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), plain);
    tagged->SetEnabled(true);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), plain);
    plain->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);

}

TEST_F(CameraTest, FirstMeansHierarchyOrderNotSwitchOnOrder) {
    auto* rig = e.CreateObject("rig");
    auto* x = e.CreateObject("x", rig)->AddComponent<engine::Camera>();
    auto* y = e.CreateObject("y", rig)->AddComponent<engine::Camera>();
    // Switching x off and on makes it the latest to be enabled, so a list kept in order of
    // enabling would now give y. Hierarchy order still gives x, until y is moved ahead of it.
    x->SetEnabled(false);
    x->SetEnabled(true);
    EXPECT_EQ(engine::Camera::Main(), x);
    y->gameObject()->SetAsFirstSibling();
    EXPECT_EQ(engine::Camera::Main(), y);
}

TEST_F(CameraTest, BadOrthographicSizeIsRefused) {
    engine::Camera* cam = MakeCamera("cam");
    EXPECT_EQ(cam->OrthographicSize(), engine::Camera::DEFAULT_ORTHOGRAPHIC_SIZE);
    // Zero and a negative size are each refused with one error, and the earlier size stays.
    cam->SetOrthographicSize(0);
    cam->SetOrthographicSize(-3);
    EXPECT_EQ(cam->OrthographicSize(), engine::Camera::DEFAULT_ORTHOGRAPHIC_SIZE);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace

// With a bottom inset the camera shows its whole view in the area above it: the view's bottom edge is the
// inset's top row, its top edge the screen's, and pointer points map back through the same area.
TEST_F(CameraTest, ViewFillsTheAreaAboveTheBottomInset) {
    struct Case {
        int width, height;
        float inset;
    };
    // The view keeps its height in world units and takes its shape from the area left: 1280x800
    // with inset 90 leaves 1280x710, a ratio of about 1.803 instead of 1.6.
    const std::vector<Case> cases = {{1280, 800, 90}, {2400, 1080, 143}, {800, 800, 0}};
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        engine::Device::SetScreenSize(c.width, c.height);
        engine::Camera* cam = MakeCamera("cam" + label);
        cam->transform().SetPosition({1, 2, -10});
        engine::Canvas::SetBottomInset(c.inset);
        const engine::Rect view = cam->WorldViewRect();
        EXPECT_NEAR(view.height, 2 * engine::Camera::DEFAULT_ORTHOGRAPHIC_SIZE, 1e-4) << label;
        EXPECT_NEAR(view.width / view.height, c.width / (c.height - c.inset), 1e-4) << label;
        // The camera stands at z -10, so world points at z 0 come back with depth 10.
        ExpectNear(cam->WorldToScreenPoint({view.x, view.y, 0}), {0, c.inset, 10}, label + " bottom-left");
        ExpectNear(cam->WorldToScreenPoint({view.x + view.width, view.y + view.height, 0}),
                   {float(c.width), float(c.height), 10}, label + " top-right");
        // The first point lies 3 pixels above the inset, near the lower edge of the area.
        for (Vector3 screen : {Vector3(17, c.inset + 3, 0), Vector3(c.width * 0.3f, c.height * 0.9f, 7)})
            ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, label);
        // The inset must be cleared before the next case, which makes its camera before setting
        // its own.
        engine::Canvas::SetBottomInset(0);
        engine::DestroyImmediate(cam->gameObject());
    }
    EXPECT_TRUE(errors.empty());
}
