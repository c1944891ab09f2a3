#pragma once
// The friendly stand-in for a game still being made: a smiling sun with a toolbox that pops in with a chime and
// then breathes, "Coming soon!" under it for the grown-ups, and the navigation button as a house; the button or the back key takes the child back to the
// main menu.
namespace scenes {

struct ComingSoonNames {
    static constexpr const char* PICTURE = "ComingSoon";
    static constexpr const char* CAPTION = "ComingSoonCaption";
    static constexpr const char* TEXT = "Coming soon!";
    static constexpr const char* INPUT = "ComingSoonInput";
    static constexpr const char* POP_IN = "PopIn";
    static constexpr const char* IDLE = "Breathe";
};

void BuildComingSoonScene();

}  // namespace scenes
