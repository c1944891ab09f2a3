#pragma once
// Text: a Graphic that draws a string in its UI rectangle, in the named font (default Andika, made for
// beginning readers), wrapped to the rectangle's width and placed by `alignment`. With bestFit the renderer
// shrinks the size (never below minFontSize, never above fontSize) until the text fits the rectangle.
#include <string>

#include "platform/engine/graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    static constexpr const char* DEFAULT_FONT = "Andika";

    std::string text;
    std::string font = DEFAULT_FONT;
    int fontSize = 14;  // pixels at the canvas's reference resolution
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bestFit = false;
    int minFontSize = 10;
};

}  // namespace engine
