// Scrolling the open panel by its buttons: one step of 0.05 over 0.2 s, at most one step past either end, a press
// during a step starting again from where that step had got to, steps repeating while an arrow is held; and by
// dragging the panel itself.
#include <gtest/gtest.h>

#include "colouring_fixture.h"
#include "platform/engine/scroll_rect.h"
#include "platform/tween/tweens.h"

namespace colouringtest {
namespace {

// Every test builds a real bar, takes the ScrollRect of the panel that is open and sets its
// normalised vertical position, where 1 is the top and 0 the bottom. It then scrolls by calling
// the switcher, by working the arrow buttons or by dragging. Run() advances the engine so that the
// tween can move the panel, and the position read afterwards is compared with multiples of
// SCROLL_STEP.
class PanelScroll : public ColouringBar {
protected:
    // The crayon's swatches, without the spring back, so the steps themselves are measured.
    engine::ScrollRect* Scroll() {
        engine::ScrollRect* s = switcher->CurrentScroll();
        EXPECT_NE(s, nullptr);
        // Unrestricted lets the position rest outside 0..1, so an overshoot such as 1.05 can still
        // be read once the step has ended.
        s->movementType = engine::MovementType::Unrestricted;
        return s;
    }
};

struct EndCase {
    const char* name;
    float start;
    bool up;
    float expected;
};

TEST_F(PanelScroll, RepeatedPressesAtAnEndGoOneStepPastItAndNoFurther) {
    // With a step of 0.05, three presses up from 1.0 end at 1.05, because a position already past
    // the end gets no further step. From 0.5 all three count and give 0.65.
    const EndCase cases[] = {
        {"up at the top", 1.0f, true, 1.0f + ToolSwitcher::SCROLL_STEP},
        {"down at the bottom", 0.0f, false, -ToolSwitcher::SCROLL_STEP},
        {"up from the middle", 0.5f, true, 0.5f + 3 * ToolSwitcher::SCROLL_STEP},
    };
    Build();
    engine::ScrollRect* s = Scroll();
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        s->SetVerticalNormalizedPosition(c.start);
        for (int i = 0; i < 3; ++i) {
            if (c.up) switcher->ScrollUp();
            else switcher->ScrollDown();
            // Only the first press has to start a tween; at an end the later ones may have nothing
            // left to do.
            EXPECT_TRUE(i > 0 || tween::IsTweening(ToolSwitcher::SCROLL_TWEEN_ID));
            Run(ToolSwitcher::SCROLL_TIME + 0.05f);
        }
        EXPECT_NEAR(s->VerticalNormalizedPosition(), c.expected, 1e-3f);
    }
}

TEST_F(PanelScroll, APressDuringAStepCancelsItAndStepsOnFromWhereItGotTo) {
    Build();
    engine::ScrollRect* s = Scroll();
    s->SetVerticalNormalizedPosition(0.5f);
    switcher->ScrollUp();
    // Half of a step's time, so the next press arrives while the tween is still running.
    Run(0.1f);
    const float midway = s->VerticalNormalizedPosition();
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 0.5f + ToolSwitcher::SCROLL_STEP);
    switcher->ScrollDown();
    Run(ToolSwitcher::SCROLL_TIME + 0.05f);
    // The new step is measured from the interrupted position: a midway of 0.53 must end at 0.48,
    // not at 0.50.
    EXPECT_NEAR(s->VerticalNormalizedPosition(), midway - ToolSwitcher::SCROLL_STEP, 1e-3f);
}

TEST_F(PanelScroll, TheArrowButtonsScrollTheOpenPanelAndNothingWhenNoneIsOpen) {
    Build();
    engine::ScrollRect* s = Scroll();
    s->SetVerticalNormalizedPosition(1.0f);
    Tap(bar->FindDeep(Bar::SCROLL_DOWN));
    Run(0.5f);
    EXPECT_NEAR(s->VerticalNormalizedPosition(), 1.0f - ToolSwitcher::SCROLL_STEP, 1e-3f);
    Tap(bar->FindDeep(Bar::SCROLL_UP));
    Run(0.5f);
    EXPECT_NEAR(s->VerticalNormalizedPosition(), 1.0f, 1e-3f);

    switcher->HideCurrentTool();
    switcher->ScrollUp();
    switcher->ScrollDown();
    EXPECT_FALSE(tween::IsTweening(ToolSwitcher::SCROLL_TWEEN_ID));
}

TEST_F(PanelScroll, HoldingAnArrowKeepsSteppingUntilItIsLetGo) {
    Build();
    engine::ScrollRect* s = Scroll();
    s->SetVerticalNormalizedPosition(1.0f);
    engine::GameObject* down = bar->FindDeep(Bar::SCROLL_DOWN);
    const engine::Vector2 p = backends::ScreenPointOf(*down);
    e->input().ReportPointerDown(p);
    // The steps fall at 0, 0.35, 0.55, 0.75 and 0.95 s; a sixth would come at 1.15 s, after the
    // release.
    Run(1.0f);  // a step at once, then after 0.35 s and every 0.2 s: five in all
    e->input().ReportPointerUp(p);
    // The fifth step is still moving at the release, so it must finish before `held` is read.
    Run(0.5f);
    const float held = s->VerticalNormalizedPosition();
    EXPECT_NEAR(held, 1.0f - 5 * ToolSwitcher::SCROLL_STEP, 0.01f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(s->VerticalNormalizedPosition(), held) << "no step after the release";
}

TEST_F(PanelScroll, ADragOnThePanelScrollsItWithoutChoosingTheSwatchUnderTheFinger) {
    Build();
    engine::ScrollRect* s = switcher->CurrentScroll();
    // Without inertia the panel's travel comes from the finger alone.
    s->inertia = false;
    s->SetVerticalNormalizedPosition(1.0f);
    engine::GameObject* swatch = Option(Bar::CRAYON, 3);
    const engine::Vector2 from = backends::ScreenPointOf(*swatch);
    e->input().ReportPointerDown(from);
    e->Step(DT);
    for (int i = 1; i <= 10; ++i) {
        e->input().ReportPointerMove(from + engine::Vector2{0, 15.0f * static_cast<float>(i)});
        e->Step(DT);
    }
    e->input().ReportPointerUp(from + engine::Vector2{0, 150});
    Run(0.5f);
    EXPECT_LT(s->VerticalNormalizedPosition(), 0.9f);
    EXPECT_FALSE(swatch->GetComponent<engine::Toggle>()->IsOn());
    EXPECT_TRUE(Option(Bar::CRAYON, 0)->GetComponent<engine::Toggle>()->IsOn());
}

}  // namespace
}  // namespace colouringtest
