// The scene "Game" holds up from 4:3 to 21:9: every control of the child's side lies on the screen, is at least
// 64 pixels across at the reference size, and no two of them overlap; the picture panels clear the pencil row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "tracing/path.h"

namespace gametest {
namespace {

// Opens the scene at several screen sizes and compares rectangles in screen pixels. BoxOf turns an
// object's rect into a ScreenBox, and the first test holds these boxes against the screen edges, a
// least size and one another. The second test takes the world corners of the strokes through the
// main camera, so that they can be compared with the boxes of the pencils and the speech button.
// Both set the screen size before Open, so the scene is built at that size.
struct ScreenBox {
    float left, bottom, right, top;
    // The comparisons are strict, so boxes that only share an edge do not overlap: one from 0 to
    // 64 and one from 64 to 128 are apart.
    bool Overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

ScreenBox BoxOf(const engine::GameObject& o) {
    engine::Vector3 c[4];
    // Corners 0 and 2 are diagonal, so they bound a rect that is not rotated; the min and max keep
    // the box in order even when a negative scale swaps the two.
    o.rect()->GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

struct Screen {
    int width, height;
};

class GameLayout : public GameSession, public ::testing::WithParamInterface<Screen> {};

TEST_P(GameLayout, ControlsAreOnScreenLargeAndApart) {
    engine::Device::SetScreenSize(GetParam().width, GetParam().height);
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    e.Step(DT);
    const float scale = e.Find("Canvas")->GetComponent<engine::Canvas>()->ScaleFactor();
    // The order matters: the three navigation buttons come first, so that the panel check below
    // can skip them by starting at index 3, the speech button. boxes is filled in the same order,
    // which lets controls[k] name boxes[k].
    std::vector<std::string> controls = {"PreviousButton", "ResetButton", "NextButton", "SpeechButton"};
    for (int i = 1; i <= 8; ++i) controls.push_back("Pencil" + std::to_string(i));
    std::vector<ScreenBox> boxes;
    for (const std::string& name : controls) {
        const engine::GameObject* o = e.Find(name);
        ASSERT_NE(o, nullptr) << name;
        const ScreenBox b = BoxOf(*o);
        EXPECT_GE(b.left, 0) << name;
        EXPECT_GE(b.bottom, 0) << name;
        EXPECT_LE(b.right, static_cast<float>(GetParam().width)) << name;
        EXPECT_LE(b.top, static_cast<float>(GetParam().height)) << name;
        // Dividing by the canvas scale turns screen pixels into reference pixels: at a scale of
        // 0.75 a button 48 pixels across still counts as 64. The smaller side decides.
        EXPECT_GE(std::min(b.right - b.left, b.top - b.bottom) / scale, 64 - 1e-3) << name;
        for (size_t k = 0; k < boxes.size(); ++k) EXPECT_FALSE(b.Overlaps(boxes[k])) << name << " on " << controls[k];
        boxes.push_back(b);
    }
    for (const char* panel : {"AlphabetPanel", "NumberPanel"}) {
        engine::GameObject* o = e.Find(panel);
        const engine::Vector3 scaleWas = o->transform().LocalScale();
        // The panel is measured at full size and then given its old scale back, since its present
        // scale need not be the one the child sees in the finale.
        o->transform().SetLocalScale({1, 1, 1});  // as the finale shows it
        const ScreenBox b = BoxOf(*o);
        o->transform().SetLocalScale(scaleWas);
        EXPECT_LE(b.right, static_cast<float>(GetParam().width)) << panel;
        EXPECT_LE(b.top, static_cast<float>(GetParam().height)) << panel;
        // The navigation panel hides while a finale shows these; the speech button and the pencils stay.
        for (size_t k = 3; k < boxes.size(); ++k) EXPECT_FALSE(b.Overlaps(boxes[k])) << panel << " on " << controls[k];
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameLayout,
                         ::testing::Values(Screen{1280, 800}, Screen{1024, 768}, Screen{1680, 720}, Screen{2560, 1080},
                                           Screen{800, 600}));

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

struct Framing {
    const char* choice;
    Screen screen;
};

class GameFraming : public GameSession, public ::testing::WithParamInterface<Framing> {};

// The strokes (descenders included) stay clear of the pencils below and the buttons above, and stay large.
TEST_P(GameFraming, TheShapeStandsBetweenThePencilsAndTheTopButtons) {
    engine::Device::SetScreenSize(GetParam().screen.width, GetParam().screen.height);
    ASSERT_NE(Open(GetParam().choice), nullptr);
    const engine::Camera* camera = engine::Camera::Main();
    float low = 1e9f, high = -1e9f;
    // The extremes start far outside the screen, so the first corner replaces both. With no path
    // found, high - low stays negative and the size check below fails rather than passing on
    // nothing.
    for (const auto* path : e.FindObjectsOfType<ABC::Tracing::Quillmere::Path>()) {
        engine::Vector3 c[4];
        path->gameObject()->rect()->GetWorldCorners(c);
        for (const auto& w : c) {
            const float y = camera->WorldToScreenPoint(w).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    float pencilsTop = 0;
    for (int i = 1; i <= 8; ++i) pencilsTop = std::max(pencilsTop, BoxOf(*e.Find("Pencil" + std::to_string(i))).top);
    const float buttonsBottom = BoxOf(*e.Find("SpeechButton")).bottom;
    EXPECT_GT(low, pencilsTop) << "clear of the pencils";
    EXPECT_LT(high, buttonsBottom) << "clear of the top buttons";
    // At a height of 800 the strokes must span more than 280 pixels, so a shape cannot pass the
    // two clearance checks just by being tiny.
    EXPECT_GT(high - low, 0.35f * static_cast<float>(GetParam().screen.height)) << "still large";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GameFraming,
    ::testing::Values(Framing{"WShapesManager:16", {1680, 720}}, Framing{"WShapesManager:16", {1024, 768}},
                      Framing{"LShapesManager:7", {1280, 800}}, Framing{"LShapesManager:7", {1680, 720}},
                      Framing{"UShapesManager:1", {1280, 800}}, Framing{"UShapesManager:1", {800, 600}}));

}  // namespace
}  // namespace gametest
