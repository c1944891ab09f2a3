#pragma once
// Tween shortcuts for widgets: a graphic's (image, raw image, text) colour and alpha, an opacity group's alpha,
// a scroll view's normalised position. Same rules as tweens.h; the target is the component itself, so
// KillTarget(image) finds these (KillTarget(its object) does not), and each drops when its component goes.
#include "platform/engine/canvas_group.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scroll_rect.h"
#include "platform/tween/tween.h"

namespace tween {

Tween ColorTo(engine::Graphic* graphic, engine::Color to, float duration);
// Alpha only: a colour tween on the same graphic may run alongside.
Tween Fade(engine::Graphic* graphic, float alpha, float duration);
Tween Fade(engine::CanvasGroup* group, float alpha, float duration);
// Stops the view's glide while it runs, so inertia does not fight the tween.
Tween ScrollTo(engine::ScrollRect* scroll, engine::Vector2 normalizedPosition, float duration);

}  // namespace tween
