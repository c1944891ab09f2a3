#pragma once
// The colouring screen's tool bar, built around a painting canvas: the tool buttons in one exclusive group, an
// option panel per tool (colours, sizes) that slides in when its tool is chosen, the scroll buttons of the open
// panel and the selection frame. The tools paint on `canvas`.
//
// It stands at the right edge of `parent`, BAR_WIDTH across, from BOTTOM_FREE above the bottom (room for a
// banner) to the top. Tools, top to bottom: crayon (textured brush), brush (round brush), paint bucket (fill),
// eraser; crayon, brush and bucket open colour panels, the eraser a panel of sizes. The scroll arrows step the
// open panel once a tap and keep stepping while held. A canvas in neon mode at build time shows the neon pen on
// the first tool. There is no "clear all": a child could hit it by accident, and a page turn starts a clean page
// anyway.
#include "platform/engine/game_object.h"
#include "platform/paint/paint_canvas.h"

namespace scenes {

struct ColouringToolBar {
    static constexpr const char* ROOT = "ColouringToolBar";
    static constexpr const char* TOOLS = "Tools";
    static constexpr const char* PANELS = "Panels";  // the ToolSwitcher's object; its children are the panels
    static constexpr const char* FRAME = "SelectionFrame";
    static constexpr const char* SCROLL_UP = "ScrollUp";
    static constexpr const char* SCROLL_DOWN = "ScrollDown";
    static constexpr const char* CRAYON = "Crayon";
    static constexpr const char* BRUSH = "Brush";
    static constexpr const char* BUCKET = "Bucket";
    static constexpr const char* ERASER = "Eraser";
    static constexpr float BAR_WIDTH = 200;
    static constexpr float BOTTOM_FREE = 100;
    static constexpr float TOOL_SIZE = 88;
    static constexpr float OPTION_SIZE = 72;
    // Canvas pixels across: the crayon, the brush, and the eraser's four sizes.
    static constexpr float CRAYON_SIZE = 30;
    static constexpr float BRUSH_SIZE = 22;
    static constexpr float ERASER_SIZES[4] = {20, 40, 64, 96};
};

// Builds the tool bar under `parent` (a UI object of the screen's canvas) and returns its root object.
engine::GameObject* BuildColouringToolBar(engine::GameObject* parent, paint::PaintCanvas* canvas);

// The screen's random wallpaper (a tinted pattern over a plain colour) filling `parent`, behind what follows.
engine::GameObject* BuildColouringWallpaper(engine::GameObject* parent);

}  // namespace scenes
