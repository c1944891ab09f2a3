#pragma once
// Paint bucket: fills the region under a point, bounded by the outline's lines (outline pixels with alpha above
// the threshold are walls). Scanline fill with an explicit stack, so a large region cannot overflow the call
// stack. The wall pixels bordering the region are painted too, so no unpainted fringe shows along the
// anti-aliased edge of a line (the outline is drawn over them anyway).
#include <cstdint>

#include "platform/paint/outline_picture.h"
#include "platform/paint/paint_layer.h"

namespace paint {

constexpr std::uint8_t kDefaultWallAlpha = 127;

// Returns the number of region pixels filled: 0 when the point is outside the layer or on a wall.
// An outline of another size than the layer counts as no walls.
int FloodFill(PaintLayer& layer, const OutlinePicture& outline, int x, int y, Rgba8 color,
              std::uint8_t wallAlpha = kDefaultWallAlpha);

}  // namespace paint
