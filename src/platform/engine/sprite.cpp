/*
 * Builds sprites from a picture or from shape measurements. Each shape factory starts from an
 * empty ShapeGeometry, passes its numbers through the checks, which report and repair bad ones,
 * and hands the result to MakeShape. The sprite is returned as a pointer to const, so later
 * sharing cannot alter it. Size then reads the shape's bounds or the picture's pixel dimensions.
 */
#include "platform/engine/sprite.h"

#include <cmath>

#include "platform/engine/trace.h"

namespace engine {
namespace {

// The finite test comes first because NaN compares false with 0 and would slip past the sign test.
// A size of -3 is reported and becomes 3; infinity is reported and becomes 0.
float CheckedSize(const std::string& sprite, const char* what, float value) {
    if (!std::isfinite(value)) {
        Trace::Error("sprite \"" + sprite + "\": " + what + " is not a number; using 0");
        return 0;
    }
    if (value < 0) {
        Trace::Error("sprite \"" + sprite + "\": negative " + what + " " + std::to_string(value) +
                     "; using its magnitude");
        return -value;
    }
    return value;
}

// Unlike a size, an angle keeps its sign, since that gives the direction of turn: with limit 360,
// a sweep of -400 is cut to -360.
float CheckedAngle(const std::string& sprite, const char* what, float value, float limit) {
    if (!std::isfinite(value)) {
        Trace::Error("sprite \"" + sprite + "\": " + what + " is not a number; using 0");
        return 0;
    }
    if (std::fabs(value) > limit) {
        Trace::Error("sprite \"" + sprite + "\": " + what + " " + std::to_string(value) + " is beyond " +
                     std::to_string(static_cast<int>(limit)) + " degrees; clamped");
        return std::clamp(value, -limit, limit);
    }
    return value;
}

std::shared_ptr<const Sprite> MakeShape(std::string name, const ShapeGeometry& shape) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->shape = shape;
    // Shapes are measured in world units, so one unit of shape must map to one world unit, not to
    // the class default of 100 per unit.
    s->pixelsPerUnit = 1;
    return s;
}

}  // namespace

// Boxes are centred on the origin, so each minimum corner is minus half the size. A line of length
// 10 and thickness 2 with rounded caps is 12 wide, giving {-6, -1, 12, 2}. An arc of radius 5 and
// thickness 2 reaches 6 from its centre, because half the thickness lies outside the centre line,
// giving {-6, -6, 12, 12}.
Rect ShapeGeometry::Bounds() const {
    switch (kind) {
        case Kind::Line: {
            float w = length + (roundedCaps ? thickness : 0);
            return {-w / 2, -thickness / 2, w, thickness};
        }
        case Kind::Arc: {
            float r = radius + thickness / 2;
            return {-r, -r, 2 * r, 2 * r};
        }
        case Kind::Circle: return {-radius, -radius, 2 * radius, 2 * radius};
        case Kind::RoundedRect: return {-width / 2, -height / 2, width, height};
    }
    return {};
}

// The shape is looked at first; a sprite with neither shape nor picture has size zero.
Vector2 Sprite::Size() const {
    if (shape) return shape->Bounds().Size();
    if (picture) return {static_cast<float>(picture->width), static_cast<float>(picture->height)};
    return {};
}

std::shared_ptr<const Sprite> Sprite::FromPicture(std::shared_ptr<const Picture> picture, std::string name) {
    if (!picture) {
        Trace::Error("sprite \"" + name + "\": no picture");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    // The picture's name must be read before the next line moves the pointer away.
    s->name = name.empty() ? picture->name : std::move(name);
    s->picture = std::move(picture);
    return s;
}

std::shared_ptr<const Sprite> Sprite::Line(std::string name, float length, float thickness, bool roundedCaps) {
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::Line;
    g.length = CheckedSize(name, "length", length);
    g.thickness = CheckedSize(name, "thickness", thickness);
    g.roundedCaps = roundedCaps;
    // The name is moved last, since the checks above still quote it in their reports.
    return MakeShape(std::move(name), g);
}

// The start angle is wrapped by removing whole turns: -90 has floor(-0.25) = -1, so it becomes
// 270, and 725 becomes 5. A non-finite start goes to CheckedAngle for its report and the value 0.
// The sweep is clamped instead of wrapped, because wrapping would turn a full 360 into nothing.
std::shared_ptr<const Sprite> Sprite::Arc(std::string name, float radius, float thickness, float startAngle,
                                          float sweep, bool roundedCaps) {
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::Arc;
    g.radius = CheckedSize(name, "radius", radius);
    g.thickness = CheckedSize(name, "thickness", thickness);
    // Any turn is a fine start; keep it in [0, 360) for the renderer.
    g.startAngle = std::isfinite(startAngle) ? startAngle - 360.0f * std::floor(startAngle / 360.0f)
                                             : CheckedAngle(name, "start angle", startAngle, 360);
    g.sweep = CheckedAngle(name, "sweep", sweep, 360);
    g.roundedCaps = roundedCaps;
    return MakeShape(std::move(name), g);
}

std::shared_ptr<const Sprite> Sprite::Circle(std::string name, float radius) {
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::Circle;
    g.radius = CheckedSize(name, "radius", radius);
    return MakeShape(std::move(name), g);
}

std::shared_ptr<const Sprite> Sprite::RoundedRect(std::string name, float width, float height, float cornerRadius) {
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::RoundedRect;
    g.width = CheckedSize(name, "width", width);
    g.height = CheckedSize(name, "height", height);
    // Width and height must already be checked here, as they cap the radius: a 100 by 40 rectangle
    // asked for radius 30 gets 20.
    g.cornerRadius = std::min(CheckedSize(name, "corner radius", cornerRadius), std::min(g.width, g.height) / 2);
    return MakeShape(std::move(name), g);
}

}  // namespace engine
