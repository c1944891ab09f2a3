#include "scenes/colouring_tool_bar.h"

namespace scenes {

// Until the tool bar exists the canvas keeps its default round brush.
engine::GameObject* BuildColouringToolBar(engine::GameObject* parent, paint::PaintCanvas* canvas) {
    (void)canvas;
    return parent;
}

// Until the wallpaper exists the screen keeps its plain background.
engine::GameObject* BuildColouringWallpaper(engine::GameObject* parent) { return parent; }

}  // namespace scenes
