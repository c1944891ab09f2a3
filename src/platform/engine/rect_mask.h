#pragma once
// RectMask: clips its descendants to its own UI rectangle, for drawing and for pointer hits (a scroll view's
// viewport). Enabled masks on ancestors of an object all apply; the mask's own object is not clipped by it.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace engine {

class RectMask : public Component {
public:
    // Whether a screen point lies inside every enabled mask above `object`. Overlay canvases map world
    // units to screen pixels, so the screen point is a world point here.
    static bool PassesMasks(const GameObject& object, Vector2 screen) {
        for (const GameObject* o = object.Parent(); o; o = o->Parent())
            if (RectMask* m = o->GetComponent<RectMask>(); m && m->IsActiveAndEnabled() && o->rect())
                if (!o->rect()->ContainsWorldPoint(screen)) return false;
        return true;
    }
};

}  // namespace engine
