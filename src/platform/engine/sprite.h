#pragma once
// A Sprite is what an Image or SpriteRenderer shows: either a packaged Picture, or a procedural shape that
// the renderer draws from plain geometry (the tracks of tracing strokes). Sprites are immutable and shared:
// hold them as std::shared_ptr<const Sprite>, compare them by pointer.
// A shape is drawn stretched from its Bounds() onto the rectangle it is shown in (keeping its aspect when
// the image asks to); a filled image cuts that rectangle with fill_geometry.h.
// Factories report bad sizes with Trace::Error: a negative size is taken by its magnitude, a non-finite one
// becomes 0.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/picture.h"

namespace engine {

struct ShapeGeometry {
    enum class Kind { Line, Arc, Circle, RoundedRect };
    Kind kind = Kind::Circle;
    // Line: a centre line of `length` along x, centred on the origin; rounded caps add half the thickness
    // beyond each end. Shown in a rectangle, a line runs along the rectangle's longer side (a stroke's rect is
    // its thickness wide and its length tall). Arc: the same caps at both ends of the arc.
    float length = 0;
    float thickness = 0;
    bool roundedCaps = false;
    // Arc: centre line radius, start angle (degrees in [0, 360), 0 = +x, counter-clockwise) and signed sweep
    // (positive counter-clockwise, within [-360, 360]). Circle: a filled disc of this radius.
    float radius = 0;
    float startAngle = 0;
    float sweep = 0;
    // RoundedRect: natural size and corner radius (at most half the shorter side).
    float width = 0;
    float height = 0;
    float cornerRadius = 0;

    // The box the shape is drawn from, centred on the origin. An arc's box is that of its whole circle, so
    // the arc's centre lands on the centre of the rectangle (where a radial fill turns).
    Rect Bounds() const;
};

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // sliced drawing: edges that do not stretch, in pixels
};

class Sprite {
public:
    std::string name;
    std::shared_ptr<const Picture> picture;  // null for a shape
    std::optional<ShapeGeometry> shape;
    SpriteBorder border;
    // World size in a SpriteRenderer is Size() / pixelsPerUnit; shapes are authored in world units.
    float pixelsPerUnit = 100;

    bool IsShape() const { return shape.has_value(); }
    // Natural size: the picture's pixels, or the shape's bounds.
    Vector2 Size() const;

    // A picture sprite; the name defaults to the picture's. A null picture is reported and gives null.
    static std::shared_ptr<const Sprite> FromPicture(std::shared_ptr<const Picture> picture, std::string name = "");
    static std::shared_ptr<const Sprite> Line(std::string name, float length, float thickness, bool roundedCaps);
    static std::shared_ptr<const Sprite> Arc(std::string name, float radius, float thickness, float startAngle,
                                             float sweep, bool roundedCaps = false);
    static std::shared_ptr<const Sprite> Circle(std::string name, float radius);
    static std::shared_ptr<const Sprite> RoundedRect(std::string name, float width, float height, float cornerRadius);
};

}  // namespace engine
