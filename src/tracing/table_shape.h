#pragma once
// A cell of the selection table, and the child's choice as the table hands it to the tracing scene.
//
// `TableShape` sits on each cell (the cell also carries its button). `ID` is the cell's 1-based place in its
// table and in the matching catalogue; -1 until set. A cell that starts with ID -1 reads it from its object's
// name, "<prefix>-<ID>" (the text between the first "-" and the next one, or the end); a set ID is kept.
//
// The cells go with their scene, but the choice must outlive it: `selectedShape` and `ShapesTable::shapes` hold
// copies. A copy is a TableShape on no object, carrying only the ID, which is all the tracing scene reads (the
// ID, and the table's length). Both slots live for the process and are never torn down at exit, so no copy
// outlives the engine's handle table.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace ABC::Tracing {

class TableShape final : public engine::Component {
public:
    static constexpr int32_t UNSET_ID = -1;

    int32_t ID = UNSET_ID;

    TableShape() = default;
    explicit TableShape(int32_t id) : ID(id) {}
    // A detached copy: the cell's ID, on no object.
    TableShape(const TableShape& other) : engine::Component(), ID(other.ID) {}
    TableShape& operator=(const TableShape& other) {
        ID = other.ID;
        return *this;
    }

    // The ID a cell named `name` gets: the decimal number between the first "-" and the next "-" (or the end);
    // UNSET_ID when there is no such number.
    static int32_t IdFromName(std::string_view name);

    // The chosen cell; none until a table (or the runner) chooses one.
    static std::optional<TableShape>& selectedShape;

protected:
    void OnStart() override;
};

inline std::optional<TableShape>& TableShape::selectedShape = *new std::optional<TableShape>();

}  // namespace ABC::Tracing

// The current table comes with the cell: the tracing scene walks it with next and previous.
#include "tracing/shapes_table.h"
