#pragma once
// The kit's line settings: the brush strokes are drawn with, and the two switches the tool bar reads.
#include "platform/paint/brush.h"

namespace paint {

struct LineConfig {
    Brush brush = RoundBrush(20.0f, {0, 0, 0, 255});
    bool neonMode = false;        // the tool bar offers the neon brush alone
    bool advancedEraser = false;  // the eraser tool gets the soft eraser
};

}  // namespace paint

namespace paint {

// The brush the eraser tool gets: the soft one when the advanced-eraser switch is on.
inline Brush EraserFor(const LineConfig& config, float size) {
    return config.advancedEraser ? AdvancedEraser(size) : NormalEraser(size);
}

}  // namespace paint
