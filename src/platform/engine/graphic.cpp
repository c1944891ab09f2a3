/*
 * Works out a graphic's hit area, final colour and canvas from its object and the ancestors above.
 */
#include "platform/engine/graphic.h"

#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/game_object.h"

namespace engine {

bool Graphic::HitsScreenPoint(Vector2 screen) const {
    const UiRect* r = gameObject()->rect();
    return r && r->ContainsWorldPoint(screen);
}

Color Graphic::EffectiveColor() const {
    float groupAlpha = CanvasGroup::EffectiveAlpha(*gameObject());
    // Alphas of 0.5 for colour, 0.8 for tint and 0.5 for groups give 0.2.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

Canvas* Graphic::GetCanvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

}  // namespace engine
