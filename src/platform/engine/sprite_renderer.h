#pragma once
// SpriteRenderer: a sprite drawn in world space at its object's transform (not in a Canvas), centred on it,
// Size() / pixelsPerUnit world units large before the transform's scale. Drawn while the component is
// enabled and its object active; lower sortingOrder first, ties in hierarchy order. flipX/flipY mirror the
// sprite, not the transform.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
