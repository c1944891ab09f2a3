// Cells read their ID from their name unless one was set; copies carry the ID out of the scene.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "tracing/table_shape.h"

namespace {

using ABC::Tracing::ShapesTable;
using ABC::Tracing::TableShape;

// The ID is the whole piece between the first dash and the next one, or the end of the name, and
// that piece must be digits alone. "N-3-big" gives 3 and "L-007" gives 7, while "U--2" fails
// because the piece between its two dashes is empty. A trailing letter, an inner space or a number
// too big for a 32-bit int also gives -1.
TEST(TableShapeIdTest, TheNumberAfterTheFirstDashUpToTheNext) {
    struct Case {
        const char* name;
        int id;
    } cases[] = {
        {"U-7", 7}, {"Cell-12", 12}, {"N-3-big", 3}, {"L-007", 7}, {"-5", 5},
        {"U7", -1}, {"U-", -1},      {"U--2", -1},   {"U-2x", -1}, {"U- 2", -1}, {"U-99999999999", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(TableShape::IdFromName(c.name), c.id) << c.name;
}

class TableShapeStart : public ::testing::Test {
protected:
    // A presetId of 0 means that the ID is left alone. A preset has to be written before the frame
    // is stepped, because the ID is read back only after that frame.
    int Started(const char* name, int presetId) {
        engine::GameObject* o = e.CreateObject(name);
        auto* cell = o->AddComponent<TableShape>();
        if (presetId != 0) cell->ID = presetId;
        e.Step(1.0f / 60);
        return cell->ID;
    }
    engine::Engine e;
};

TEST_F(TableShapeStart, AnUnsetCellTakesItsIdFromItsName) { EXPECT_EQ(Started("U-7", 0), 7); }

TEST_F(TableShapeStart, ACellWithASetIdKeepsItAndItsNameIsNotRead) { EXPECT_EQ(Started("U-7", 3), 3); }

TEST_F(TableShapeStart, ACellWithoutANumberStaysUnset) { EXPECT_EQ(Started("Cell", 0), TableShape::UNSET_ID); }

TEST_F(TableShapeStart, TheChosenCellAndTheTableOutliveTheCells) {
    engine::GameObject* o = e.CreateObject("U-5");
    auto* cell = o->AddComponent<TableShape>();
    e.Step(1.0f / 60);
    // Both statics are given copies, so destroying the object below must not reach them. The copy
    // keeps ID 5 but answers nullptr for its object.
    TableShape::selectedShape = *cell;
    ShapesTable::shapes = {*cell, TableShape(6)};
    e.DestroyImmediate(o);
    ASSERT_TRUE(TableShape::selectedShape);
    EXPECT_EQ(TableShape::selectedShape->ID, 5);
    EXPECT_EQ(TableShape::selectedShape->gameObject(), nullptr) << "a copy is on no object";
    ASSERT_EQ(ShapesTable::shapes.size(), 2u);
    EXPECT_EQ(ShapesTable::shapes[1].ID, 6);
    // These statics belong to the process, so they are emptied here to keep later tests from
    // starting with a chosen cell or a filled table.
    TableShape::selectedShape.reset();
    ShapesTable::shapes.clear();
}

TEST(ShapesTableCellsTest, CountsFromOne) {
    const std::vector<TableShape> cells = ShapesTable::Cells(3);
    ASSERT_EQ(cells.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cells[i].ID, i + 1);
    EXPECT_TRUE(ShapesTable::Cells(0).empty());
}

}  // namespace
