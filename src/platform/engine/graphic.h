#pragma once
// Base of every UI element that is drawn inside a Canvas (images, raw images, text). A graphic is drawn and
// hit-tested only while its component is enabled and its object active in the hierarchy, under an enabled
// Canvas; the draw order is CollectDrawOrder() in canvas.h.
// The renderer draws a graphic in EffectiveColor(): its own colour, times the tint that button-like widgets
// set for their states, times the alpha of the CanvasGroups above it. Feature code sets `color`; only
// Selectable transitions write `tint`. A bare Graphic draws nothing: it is an invisible area that catches
// the pointer.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    Color color = Color::White();
    Color tint = Color::White();
    // Whether this graphic can be the topmost object under the pointer (the EventSystem's raycast).
    bool raycastTarget = true;

    // Whether a screen point (pixels, bottom-left origin) lies on this graphic: inside its UI rectangle by
    // default; an object without a rectangle is never hit.
    virtual bool HitsScreenPoint(Vector2 screen) const;

    Color EffectiveColor() const;
    // Nearest Canvas on this object or its ancestors, or nullptr.
    Canvas* GetCanvas() const;
};

}  // namespace engine
