/*
 * Each shortcut hands To a getter, a setter, an end value and a duration. Both lambdas hold a Ref
 * to the component and test it on every call, so once the component is gone the getter yields a
 * default value and the setter writes nothing. A null component gives an empty Tween before
 * anything is built.
 */
#include "platform/tween/widget_tweens.h"

#include "platform/engine/ref.h"
#include "platform/tween/tweens.h"

namespace tween {

using engine::Ref;

Tween ColorTo(engine::Graphic* graphic, engine::Color to, float duration) {
    if (!graphic) return {};
    Ref<engine::Graphic> g(graphic);
    return To([g] { return g ? g->color : engine::Color{}; },
              [g](engine::Color c) { if (g) g->color = c; }, to, duration)
        .SetTarget(graphic);
}

Tween Fade(engine::Graphic* graphic, float alpha, float duration) {
    if (!graphic) return {};
    Ref<engine::Graphic> g(graphic);
    return To([g] { return g ? g->color.a : 0.0f; }, [g](float a) { if (g) g->color.a = a; }, alpha, duration)
        .SetTarget(graphic);
}

Tween Fade(engine::CanvasGroup* group, float alpha, float duration) {
    if (!group) return {};
    Ref<engine::CanvasGroup> c(group);
    return To([c] { return c ? c->alpha : 0.0f; }, [c](float a) { if (c) c->alpha = a; }, alpha, duration)
        .SetTarget(group);
}

Tween ScrollTo(engine::ScrollRect* scroll, engine::Vector2 normalizedPosition, float duration) {
    if (!scroll) return {};
    Ref<engine::ScrollRect> s(scroll);
    return To([s] { return s ? s->NormalizedPosition() : engine::Vector2{}; },
              [s](engine::Vector2 p) {
                  if (!s) return;
                  // Runs on every step, not once at the start, so a glide that begins in mid-tween
                  // is stopped before the next position is set.
                  s->StopMovement();
                  s->SetNormalizedPosition(p);
              },
              normalizedPosition, duration)
        .SetTarget(scroll);
}

}  // namespace tween
