#pragma once
// The child's choice as the selection table hands it to the tracing scene: a cell of the current table, by its
// 1-based `ID` in the catalogue in use. Both live for the process, so they outlive the scene that set them and
// carry the choice through every reload of the tracing scene (next, previous, reset).
#include <cstdint>
#include <optional>
#include <vector>

namespace ABC::Tracing {

struct TableShape {
    int32_t ID = 0;

    // The chosen cell; none until a table (or the runner) chooses one.
    static std::optional<TableShape> selectedShape;
};

inline std::optional<TableShape> TableShape::selectedShape;

class ShapesTable {
public:
    ShapesTable() = delete;

    // The current table, in table order.
    static inline std::vector<TableShape> shapes;

    // A table of the cells 1..count, as a catalogue of that many cells shows them.
    static std::vector<TableShape> Cells(int count) {
        std::vector<TableShape> cells;
        for (int id = 1; id <= count; ++id) cells.push_back({id});
        return cells;
    }
};

}  // namespace ABC::Tracing
