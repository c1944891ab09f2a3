/*
 * Checks how a button tints the Image on its own object as its state changes. The pointer helpers
 * and Run advance engine time, and the tint is compared with the button's colour block at the
 * middle and end of fades.
 */
#include "platform/engine/button.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace engine;
using uitest::UiScene;

namespace {

// Compares red and alpha only, so a difference in green or blue goes unnoticed.
void ExpectColor(Color actual, Color expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace

// The tint fades to each state's colour over the fade duration, in engine time.
TEST(UiButton, ColourTintFollowsHoverPressAndDisable) {
    UiScene s;
    GameObject* o = s.Box("Play", {640, 400}, {200, 100});
    auto* button = o->AddComponent<Button>();
    Image* image = o->GetComponent<Image>();
    const ColorBlock& c = button->colors;
    s.Run(uitest::DT);
    ExpectColor(image->tint, c.normalColor);

    s.Move({640, 400});
    EXPECT_EQ(button->CurrentState(), Selectable::State::Highlighted);
    s.Run(c.fadeDuration);
    ExpectColor(image->tint, c.highlightedColor);

    s.Down({640, 400});  // first frame of the fade
    // Down has already used one frame of the fade, so one is taken off here to land on the
    // midpoint, where the blend is 0.5.
    s.Run(c.fadeDuration / 2 - uitest::DT);
    ExpectColor(image->tint, Color::Lerp(c.highlightedColor, c.pressedColor, 0.5f), 1e-3f);
    s.Run(c.fadeDuration);
    ExpectColor(image->tint, c.pressedColor);

    button->interactable = false;
    s.Run(c.fadeDuration + uitest::DT);
    EXPECT_EQ(button->CurrentState(), Selectable::State::Disabled);
    ExpectColor(image->tint, c.disabledColor);
    // The colour the renderer uses combines both.
    EXPECT_NEAR(image->EffectiveColor().a, c.disabledColor.a, 1e-4f);
}

TEST(UiButton, NoTransitionLeavesTheTintAlone) {
    UiScene s;
    GameObject* o = s.Box("Play", {640, 400}, {200, 100});
    o->AddComponent<Button>()->transition = SelectableTransition::None;
    // The button is still pressed, but with no transition the image keeps its white tint.
    s.Down({640, 400});
    s.Run(0.5f);
    ExpectColor(o->GetComponent<Image>()->tint, Color::White());
}
