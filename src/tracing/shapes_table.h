#pragma once
// The selection table of the scene "TracingMain": three groups of cells (lower-case letters, upper-case letters,
// numbers), paged by a snapping scroll view. Tapping a cell makes its group the current table, names the
// catalogue the tracing scene builds from ("LShapesManager", "UShapesManager", "NShapesManager") and chooses the
// cell through UIEvents::AlbumShapeEvent, which opens "Game".
//
// Created: the navigation button gets its back action, the current table is emptied, the hint components of the
// object are collected, banners go off, and the set-up routine starts: one frame later (the cells have read their
// IDs) the three containers are hidden, every cell's button gets its tap action, and the containers show again.
// Set the fields before the object is first active.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "tracing/helper.h"
#include "tracing/table_shape.h"

class SnapScrollRect;

namespace ABC::Tracing {

class ShapesTable final : public engine::Component {
public:
    // Containers of the lower-case, upper-case and number cells; words have no table here.
    engine::Ref<engine::GameObject> groupsParent, gU, gN, gW;
    // The cells of each table, in table order (cell k at index k - 1).
    std::vector<engine::Ref<TableShape>> lowerShapes, upperShapes, numberShapes, wordShapes;
    engine::Ref<SnapScrollRect> snap;
    std::vector<engine::Ref<Helper>> helpers;

    // The current table, through which the tracing scene moves with next and previous.
    static inline std::vector<TableShape>& shapes = *new std::vector<TableShape>();

    // A table of the cells 1..count, as a catalogue of that many cells shows them.
    static std::vector<TableShape> Cells(int count);

    // The arrows: one page on or back.
    void ClickNext();
    void ClickPrevious();

protected:
    void OnCreate() override;

private:
    engine::Routine SetUp();
    using CellList = std::vector<engine::Ref<TableShape>> ShapesTable::*;
    void Wire(CellList list, const char* catalogue);
    static void OnCellTapped(const std::vector<engine::Ref<TableShape>>& cells, const char* catalogue,
                             const TableShape* cell);
};

}  // namespace ABC::Tracing
