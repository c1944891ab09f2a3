#pragma once
// The first-run tutorial's looks: three full-screen picture pages on a strip, a row of dots with a ring on the
// page shown, and round next, previous and close buttons. Pictures only, no words: the child cannot read yet.
#include "platform/engine/game_object.h"
#include "tracing/tutorial_script.h"

namespace scenes {

struct TutorialNames {
    static constexpr const char* ROOT = "Tutorial";
    static constexpr const char* PANEL = "TutorialPanel";
    static constexpr const char* SCREENS = "TutorialScreens";
    static constexpr const char* CIRCLES = "TutorialCircles";
    static constexpr const char* RING = "TutorialRing";
    static constexpr const char* NEXT = "TutorialNextButton";
    static constexpr const char* PREVIOUS = "TutorialPreviousButton";
    static constexpr const char* CLOSE = "TutorialCloseButton";
};

// The pictures of the pages, in order, and of the buttons (under content/).
inline constexpr const char* TUTORIAL_PAGES[] = {"pictures/tutorial/tap_letter", "pictures/tutorial/follow_strokes",
                                                 "pictures/tutorial/hear_word"};

// Builds the tutorial over everything under `canvas` (a root canvas object). `ads` and `promo` are the scene's
// objects that the tutorial covers and brings back; either may be null.
ABC::Tracing::TutorialScript* BuildTutorial(engine::GameObject* canvas, engine::GameObject* ads = nullptr,
                                            engine::GameObject* promo = nullptr);

}  // namespace scenes
