/*
 * Lets a blueprint give its record's name and build its template through ShapeBuilder, with an
 * empty blueprint answering an empty name or nullptr.
 */
#include "tracing/shapes_manager.h"

#include "tracing/shape_builder.h"

namespace ABC::Tracing {

std::string GameBlueprint::Name() const { return record ? record->name : std::string(); }

engine::GameObject* GameBlueprint::Instantiate(engine::GameObject* parent) const {
    if (!record || !content) return nullptr;
    return ShapeBuilder::Build(*record, *content, parent, boxCentreY);
}

}  // namespace ABC::Tracing
