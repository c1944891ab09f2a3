#include "platform/backends/screen_point.h"

#if __has_include("platform/engine/camera.h")
#include "platform/engine/camera.h"
#define ABC_HAVE_CAMERA 1
#endif
#if __has_include("platform/engine/canvas.h")
#include "platform/engine/canvas.h"
#define ABC_HAVE_CANVAS 1
#endif

namespace backends {

engine::Vector2 ScreenPointOf(engine::GameObject& object) {
    bool screenSpace = false;
#ifdef ABC_HAVE_CANVAS
    screenSpace = object.GetComponentInParent<engine::Canvas>() != nullptr;
#endif
    if (engine::UiRect* r = object.rect(); r && screenSpace) {
        engine::Vector3 c[4];
        r->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    engine::Vector3 world = object.transform().Position();
#ifdef ABC_HAVE_CAMERA
    if (engine::Camera* cam = engine::Camera::Main()) {
        engine::Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
#endif
    return world.xy();
}

}  // namespace backends
