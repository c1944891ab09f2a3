// Scrolling the open panel by its buttons: one step of 0.05 over 0.2 s, at most one step past either end, and a
// press during a step starting again from where that step had got to.
#include <gtest/gtest.h>

#include "colouring_fixture.h"
#include "platform/engine/scroll_rect.h"
#include "platform/tween/tweens.h"

namespace colouringtest {
namespace {

class PanelScroll : public ColouringBar {
protected:
    // The crayon's swatches, without the spring back, so the steps themselves are measured.
    engine::ScrollRect* Scroll() {
        engine::ScrollRect* s = switcher->CurrentScroll();
        EXPECT_NE(s, nullptr);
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
    Run(0.1f);
    const float midway = s->VerticalNormalizedPosition();
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 0.5f + ToolSwitcher::SCROLL_STEP);
    switcher->ScrollDown();
    Run(ToolSwitcher::SCROLL_TIME + 0.05f);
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

}  // namespace
}  // namespace colouringtest
