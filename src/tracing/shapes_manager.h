#pragma once
// A catalogue of shape templates for one selection table, one record per cell in table order. The four
// catalogue objects are named "UShapesManager", "LShapesManager", "NShapesManager" and "WShapesManager";
// shapeManagerReference names the one in use. A record's gameBlueprint is the way to build that cell's
// template: copying the template calls the shape builder (there is no object cloning).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "tracing/shape_record.h"

namespace ABC::Tracing {

struct GameBlueprint {
    // Keeps the records alive; `record` points into it.
    std::shared_ptr<const ShapeCatalogues> content;
    const ShapeRecord* record = nullptr;
    // Height of the letter box's centre line above the base line (box units): the catalogue's shapes share
    // one base line on screen.
    float boxCentreY = 0.5f;

    explicit operator bool() const { return record != nullptr; }
    // The template's object name ("A-upper", "12-number"); empty for an empty blueprint.
    std::string Name() const;
    // Builds the template's tree under `parent`; nullptr for an empty blueprint.
    engine::GameObject* Instantiate(engine::GameObject* parent) const;
};

class ShapesManager : public engine::Component {
public:
    static constexpr const char* LOWERCASE_CATALOGUE = "LShapesManager";
    static constexpr const char* UPPERCASE_CATALOGUE = "UShapesManager";
    static constexpr const char* NUMBERS_CATALOGUE = "NShapesManager";
    static constexpr const char* WORDS_CATALOGUE = "WShapesManager";

    struct Shape {
        GameBlueprint gameBlueprint;
    };

    std::vector<Shape> shapes;
    int32_t lastSelectedGroup = 0;
    // Object name of the catalogue in use; empty at process start.
    static inline std::string shapeManagerReference;

protected:
    void OnCreate() override { lastSelectedGroup = 0; }
};

}  // namespace ABC::Tracing
