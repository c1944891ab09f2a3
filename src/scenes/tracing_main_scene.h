#pragma once
// "TracingMain": the selection table. The group the menu chose (AppConstants::selectedSubCategoryType:
// LOWERCASE, NUMBER, anything else the upper-case letters) shows in pages of ten cells, five by two, in a
// snapping scroll view ("TableView") that swipes with a finger or the mouse:
//   cells        "U-1".."U-26", "L-1".."L-26", "N-1".."N-20": a card in a friendly colour with the shape's own
//                strokes drawn on it from the catalogue's geometry, 170 reference pixels across
//   arrows       "PreviousPageButton" left, "NextPageButton" right
//   "PageIndicator"  a dot per page at the bottom, the current one bright
//   the pointer hint on the first cell of page 1, the first time the table opens in a process run
// It opens on the page that holds the chosen cell when that cell is of the group shown (back from "Game").
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/sprite.h"
#include "tracing/shape_record.h"

namespace scenes {

struct TableNames {
    static constexpr const char* TABLE = "ShapesTable";
    static constexpr const char* VIEW = "TableView";
    static constexpr const char* CONTENT = "Content";
    static constexpr const char* NEXT = "NextPageButton";
    static constexpr const char* PREVIOUS = "PreviousPageButton";
    static constexpr const char* INDICATOR = "PageIndicator";
    static constexpr const char* HINT_ID = "TracingMain";
    static constexpr int COLUMNS = 5;
    static constexpr int ROWS = 2;
    static constexpr int PER_PAGE = COLUMNS * ROWS;
    static constexpr float CELL_SIZE = 170;  // reference pixels
};

void BuildTracingMainScene();

// The page of the group that holds the cell with this ID (1-based); page 0 for IDs below 1.
int TablePageOf(int id);

// One drawn piece of a cell's outline, in the cell's own reference pixels (origin at its centre).
struct OutlinePiece {
    std::shared_ptr<const engine::Sprite> sprite;
    float x = 0, y = 0;           // centre of the piece's rectangle
    float width = 0, height = 0;  // the rectangle the sprite is drawn into
    float rotation = 0;           // degrees
};
// The strokes of a table cell drawn `side` pixels high (and at most that wide), made once per record and side
// and kept while the content is the same: the table never recomputes an unchanged shape.
const std::vector<OutlinePiece>& CellOutline(const ABC::Tracing::ShapeRecord& record,
                                             const std::shared_ptr<const ABC::Tracing::ShapeCatalogues>& content,
                                             float boxCentreY, float side);

}  // namespace scenes
