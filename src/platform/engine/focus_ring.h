#pragma once
// FocusRing: the outline that shows which control has the keyboard focus (focus_navigator.h). It is drawn
// last, on top of everything, by the renderer, as a rounded band `width` pixels wide whose inner edge lies
// `padding` pixels outside the control's screen rectangle, so it never hides the control's own picture.
// Sizes are given in reference pixels of the control's canvas and grow with it (ForControl), so the ring
// looks the same on a phone and a big window. Screen pixels, bottom-left origin.
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct FocusRing {
    // A warm, strong orange: it stands out on the sky, the grass and white cards alike.
    static constexpr Color COLOR{1.0f, 0.45f, 0.0f, 1};
    static constexpr float WIDTH = 6;     // reference pixels
    static constexpr float PADDING = 4;   // reference pixels between the control and the band
    static constexpr float RADIUS = 24;   // reference pixels, the band's outer corners
    static constexpr int CORNER_SEGMENTS = 8;

    Rect control;      // the focused control's screen rectangle
    Color color = COLOR;
    float width = WIDTH;
    float padding = PADDING;
    float radius = RADIUS;

    // The ring around a control's screen rectangle on a canvas of this scale factor.
    static FocusRing ForControl(Rect control, float canvasScale);

    // The band's outer and inner edges.
    Rect Outer() const;
    Rect Inner() const;
    // The band as a triangle strip: outer and inner points alternate around the ring, closed (the first pair
    // comes again at the end). Corners are quarter circles of CORNER_SEGMENTS steps; the outer radius is cut
    // to half the shorter side, the inner one is the outer less the width (square when that is not positive).
    std::vector<Vector2> Strip() const;
};

}  // namespace engine
