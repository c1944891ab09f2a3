/*
 * Finds the place in a group of shapes by scanning them in order and reading each one's own
 * completed flag, so no separate position has to be kept in step.
 */
#include "tracing/compound_shape.h"

#include "platform/engine/game_object.h"

namespace ABC::Tracing {

int CompoundShape::GetCurrentShapeIndex() const {
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape* s = shapes[i].Get();
        if (s && !s->completed) return static_cast<int>(i);
    }
    return -1;
}

int CompoundShape::GetShapeIndexByInstanceID(int id) const {
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape* s = shapes[i].Get();
        if (s && s->GetInstanceID() == id) return static_cast<int>(i);
    }
    return -1;
}

// Empty entries cannot hold up completion, since the scan skips them.
bool CompoundShape::IsCompleted() const { return GetCurrentShapeIndex() == -1; }

}  // namespace ABC::Tracing
