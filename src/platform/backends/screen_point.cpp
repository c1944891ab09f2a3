/*
 * Finds an object's screen point by one of three routes: its UI rectangle under a canvas, the main
 * camera, or, without a camera, its bare world x and y.
 */
#include "platform/backends/screen_point.h"

#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"

namespace backends {

engine::Vector2 ScreenPointOf(engine::GameObject& object) {
    bool screenSpace = object.GetComponentInParent<engine::Canvas>() != nullptr;
    if (engine::UiRect* r = object.rect(); r && screenSpace) {
        engine::Vector3 c[4];
        r->GetWorldCorners(c);
        // Corners 0 and 2 are diagonal opposites, so their average is the centre.
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    engine::Vector3 world = object.transform().Position();
    if (engine::Camera* cam = engine::Camera::Main()) {
        engine::Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return world.xy();
}

}  // namespace backends
