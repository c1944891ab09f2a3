#pragma once
// An ordered group of shapes traced one after the other: a word, or a number of several digits.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "tracing/shape.h"

namespace ABC::Tracing {

class CompoundShape : public engine::Component {
public:
    std::vector<engine::Ref<Shape>> shapes;

    // First shape not yet complete; -1 when all are (or there are none). Missing entries are passed over.
    int GetCurrentShapeIndex() const;
    // Index of the shape (the component) with this instance id; -1 if none.
    int GetShapeIndexByInstanceID(int id) const;
    // True when every shape is complete (also for none).
    bool IsCompleted() const;
};

}  // namespace ABC::Tracing
