#pragma once
// The colouring screen's tool bar, built around a painting canvas: the tool buttons in one exclusive group, an
// option panel per tool (colours, sizes) that slides in when its tool is chosen, the scroll buttons of the open
// panel and the selection frame. The tools paint on `canvas`.
#include "platform/engine/game_object.h"
#include "platform/paint/paint_canvas.h"

namespace scenes {

// Builds the tool bar under `parent` (a UI object of the screen's canvas) and returns its root object.
engine::GameObject* BuildColouringToolBar(engine::GameObject* parent, paint::PaintCanvas* canvas);

// The screen's random wallpaper (a tinted pattern over a plain colour) filling `parent`, behind what follows.
engine::GameObject* BuildColouringWallpaper(engine::GameObject* parent);

}  // namespace scenes
