#pragma once
// The one definition of which part of a rectangle a filled image covers. Points are in uv: [0,1]² measured
// from the rectangle's bottom-left corner, y up. The amount is clamped to [0,1]; 0 covers nothing, 1 covers
// the whole rectangle, points on the cut count as covered.
//
//   Horizontal  origin 0 left, 1 right: covers the `amount` part of the width next to the origin side.
//   Vertical    origin 0 bottom, 1 top: the same along the height.
//   Radial360   origin 0 bottom, 1 right, 2 top, 3 left: a sweep around the centre that starts on the ray
//               from the centre to the middle of the origin's edge and turns `amount` of a full turn.
//   Radial180   origin 0 bottom, 1 left, 2 top, 3 right: a half turn around the middle of the origin's edge.
//   Radial90    origin 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right: a quarter turn around that
//               corner.
// Clockwise is as seen on screen (y up). A half or quarter turn starts on one side of its edge or corner:
// clockwise from the counter-clockwise-most side, so Radial180 from the bottom starts pointing left and ends
// pointing right; counter-clockwise the other way round.
// An origin out of range for its method is taken as 0.
#include <vector>

#include "platform/engine/math.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

int FillOriginCount(FillMethod method);

bool FillCovers(FillMethod method, int origin, bool clockwise, float amount, Vector2 uv);

// The covered region as a triangle fan in uv, for the renderer: fan[0] is the hub and the triangles are
// (fan[0], fan[i], fan[i+1]) for i = 1 .. size-2. Empty when nothing is covered. Radial fans have their hub at
// the turning point and their rim on the rectangle's edge, in sweep order.
std::vector<Vector2> FillFan(FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine
