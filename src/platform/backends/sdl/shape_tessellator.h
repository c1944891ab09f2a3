#pragma once
// Turns a procedural ShapeGeometry into triangles. Lines and arcs are cut along their own parameter into thin
// slices (along the line, around the arc, wedges of the round caps) no wider than SLICE_PIXELS on the target,
// and each slice is drawn whole when the fill covers its centre (fill_geometry.h). Discs and rounded rectangles
// are convex: their outline is clipped exactly by the fill's fan. Either way the grey track and its coloured
// fill are cut from the very same geometry: what shows filled lies exactly on the track. The outline
// gets a FEATHER_PIXELS-wide rim fading to transparent, which smooths edges on renderers without
// anti-aliasing.
#include <SDL.h>

#include "platform/backends/sdl/affine2.h"
#include "platform/backends/sdl/geometry_batch.h"
#include "platform/engine/fill_geometry.h"
#include "platform/engine/sprite.h"

namespace backends::sdl {

// Which part of the rectangle is drawn: all of it, or what a filled image covers.
struct FillCut {
    bool filled = false;
    engine::FillMethod method = engine::FillMethod::Radial360;
    int origin = 0;
    bool clockwise = true;
    float amount = 1;

    bool Covers(engine::Vector2 uv) const {
        return !filled || engine::FillCovers(method, origin, clockwise, amount, uv);
    }
    bool CoversNothing() const { return filled && !(amount > 0); }
};

class ShapeTessellator {
public:
    static constexpr float SLICE_PIXELS = 1.5f;
    static constexpr float FEATHER_PIXELS = 1.0f;
    static constexpr int MAX_SLICES = 4096;

    // shapeToUv maps the shape's own space into the rectangle's uv; uvToTarget maps uv to target pixels.
    static void Append(const engine::ShapeGeometry& shape, const Affine2& shapeToUv, const Affine2& uvToTarget,
                       const FillCut& cut, SDL_Color color, GeometryBatch& batch);
};

}  // namespace backends::sdl
