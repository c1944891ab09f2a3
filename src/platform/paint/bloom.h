#pragma once
// Bloom: a soft glow switch. On the object of a PaintCanvas, while enabled, the renderer adds the paint once
// more around itself (additive, fading with distance), so neon strokes shine on screen. Anywhere else it is a
// switch only, for whoever draws that picture.
#include "platform/engine/component.h"

namespace paint {

class Bloom : public engine::Component {
public:
    float radius = 7.0f;      // how far the glow reaches, in canvas pixels
    float intensity = 0.7f;  // 0..1, how much light the glow adds where paint is thick
};

}  // namespace paint
