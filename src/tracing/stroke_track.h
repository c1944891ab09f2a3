#pragma once
// The authored geometry of a stroke, kept on its stroke object next to Path: the centre line in the box units
// of the shape object (the stroke's parent), so it follows the shape wherever the shape is moved or scaled.
// The demonstration hand and scripted tracing follow it; the fill itself never reads it.
// `colour` is the stroke's own pencil colour from a small palette: its badge wears it, and a scene that gives
// each stroke its own colour fills it in with it.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "tracing/stroke_geometry.h"

namespace ABC::Tracing {

class StrokeTrack : public engine::Component {
public:
    StrokeParams stroke;
    engine::Color colour = engine::Color::White();

    // The point a fraction t of the way along the stroke, in world units (z of the shape's plane).
    engine::Vector3 WorldPoint(float t) const {
        const Point2 p = PointOnStroke(stroke, t);
        const engine::GameObject* frame = gameObject()->Parent();
        const engine::Vector3 local{p.x, p.y, 0};
        return frame ? frame->transform().TransformPoint(local) : local;
    }
};

}  // namespace ABC::Tracing
