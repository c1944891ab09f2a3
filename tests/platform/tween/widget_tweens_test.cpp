/*
 * Tweens that drive widget properties are checked by stepping the manager by hand and reading the
 * widget back. The fixture holds an Engine and the current TweenManager, and Run turns seconds
 * into a number of fixed steps, so no real time passes. One test goes through image colour, fade
 * and scroll position at half time and at the end; the other checks which object a tween counts as
 * its target and what destroying that object does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "platform/tween/widget_tweens.h"

using namespace engine;
using tween::Tween;

namespace {
// An eighth is exact in binary, so four steps add up to 0.5 with no rounding error.
constexpr float DT = 0.125f;

class TweenWidgetTest : public ::testing::Test {
protected:
    // Adding 0.5 before the cast rounds to the nearest step count: 0.5 s gives 4.5, cut to 4.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / DT + 0.5f); ++i) m.Step(DT);
    }
    Engine e;
    tween::TweenManager& m = tween::TweenManager::Current();
};
}  // namespace

TEST_F(TweenWidgetTest, ColourAlphaAndScrollEaseToTheirEnds) {
    GameObject* view = e.CreateObject("view");
    view->AddRect().sizeDelta = {100, 100};
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = e.CreateObject("content", view);
    content->AddRect().sizeDelta = {400, 400};
    scroll->content = content;
    scroll->SetNormalizedPosition({0, 1});
    scroll->velocity = {50, 50};
    auto* image = e.CreateObject("image")->AddComponent<Image>();
    auto* group = e.CreateObject("group")->AddComponent<CanvasGroup>();

    struct Case {
        const char* name;
        std::function<Tween()> start;
        std::function<std::vector<float>()> read;
        std::vector<float> from, to;
    };
    // The order matters: the fade case starts from the colour that the first case leaves behind,
    // and so expects red 1, green 0 and blue 0.5 to stay.
    const std::vector<Case> cases = {
        {"image colour", [&] { return tween::ColorTo(image, {1, 0, 0.5f, 0}, 1); },
         [&] { return std::vector<float>{image->color.r, image->color.g, image->color.b, image->color.a}; },
         {1, 1, 1, 1}, {1, 0, 0.5f, 0}},
        {"image fade keeps rgb", [&] { return tween::Fade(image, 0.2f, 1); },
         [&] { return std::vector<float>{image->color.r, image->color.g, image->color.b, image->color.a}; },
         {1, 0, 0.5f, 0}, {1, 0, 0.5f, 0.2f}},
        {"group fade", [&] { return tween::Fade(group, 0, 1); }, [&] { return std::vector<float>{group->alpha}; },
         {1}, {0}},
        {"scroll", [&] { return tween::ScrollTo(scroll, {1, 0.2f}, 1); },
         [&] { return std::vector<float>{scroll->NormalizedPosition().x, scroll->NormalizedPosition().y}; },
         {0, 1}, {1, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tween t = c.start();
        Run(0.5f);
        // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, so green going from 1 to 0 reads 0.25.
        for (size_t i = 0; i < c.from.size(); ++i)
            EXPECT_NEAR(c.read()[i], c.from[i] + (c.to[i] - c.from[i]) * 0.75f, 1e-4) << i;  // OutQuad
        Run(0.5f);
        for (size_t i = 0; i < c.from.size(); ++i) EXPECT_NEAR(c.read()[i], c.to[i], 1e-4) << i;
        EXPECT_FALSE(t.IsActive());
    }
    // The velocity of 50, 50 set above must be gone, or the view would drift on from the tween's
    // end.
    EXPECT_EQ(scroll->velocity, (Vector2{}));
}

TEST_F(TweenWidgetTest, TargetIsTheComponent) {
    GameObject* a = e.CreateObject("a");
    auto* image = a->AddComponent<Image>();
    auto* group = e.CreateObject("b")->AddComponent<CanvasGroup>();
    Tween fade = tween::Fade(image, 0, 1);
    Tween other = tween::Fade(group, 0, 1);
    // The tween belongs to the Image, not to the object carrying it, so killing by the object
    // finds nothing.
    EXPECT_EQ(tween::KillTarget(a), 0u);
    EXPECT_TRUE(tween::IsTweening(image));
    EXPECT_EQ(tween::KillTarget(image), 1u);
    EXPECT_FALSE(fade.IsActive());
    DestroyImmediate(group->gameObject());
    m.Step(DT);
    EXPECT_FALSE(other.IsActive());
}
