// The scene "Game" holds up from 4:3 to 21:9: every control of the child's side lies on the screen, is at least
// 64 pixels across at the reference size, and no two of them overlap; the picture panels clear the pencil row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/engine/canvas.h"

namespace gametest {
namespace {

struct ScreenBox {
    float left, bottom, right, top;
    bool Overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

ScreenBox BoxOf(const engine::GameObject& o) {
    engine::Vector3 c[4];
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
        EXPECT_GE(std::min(b.right - b.left, b.top - b.bottom) / scale, 64 - 1e-3) << name;
        for (size_t k = 0; k < boxes.size(); ++k) EXPECT_FALSE(b.Overlaps(boxes[k])) << name << " on " << controls[k];
        boxes.push_back(b);
    }
    for (const char* panel : {"AlphabetPanel", "NumberPanel"}) {
        engine::GameObject* o = e.Find(panel);
        const engine::Vector3 scaleWas = o->transform().LocalScale();
        o->transform().SetLocalScale({1, 1, 1});  // as the finale shows it
        const ScreenBox b = BoxOf(*o);
        o->transform().SetLocalScale(scaleWas);
        EXPECT_LE(b.right, static_cast<float>(GetParam().width)) << panel;
        EXPECT_LE(b.top, static_cast<float>(GetParam().height)) << panel;
        for (size_t k = 4; k < boxes.size(); ++k) EXPECT_FALSE(b.Overlaps(boxes[k])) << panel << " on " << controls[k];
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameLayout,
                         ::testing::Values(Screen{1280, 800}, Screen{1024, 768}, Screen{1680, 720}, Screen{2560, 1080},
                                           Screen{800, 600}));

}  // namespace
}  // namespace gametest
