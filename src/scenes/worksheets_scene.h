#pragma once
// The worksheet screen "Worksheets", laid out for 1280x800 reference pixels: the colouring wallpaper, a white
// page with the painting canvas showing the chosen set's picture (WorksheetHandler), the previous and next
// arrows either side of it, the set's badge and name for the grown-ups over it, the colouring tool bar in a
// strip along the right edge, and the bottom kept clear for a banner. The navigation button (top left) goes
// back to the set's category.
#include <string>
#include <vector>

namespace scenes {

struct WorksheetsNames {
    static constexpr const char* HANDLER = "WorksheetHandler";
    static constexpr const char* PAGE = "Page";
    static constexpr const char* CANVAS = "WorksheetCanvas";
    static constexpr const char* NEXT = "NextButton";
    static constexpr const char* PREVIOUS = "PreviousButton";
    static constexpr const char* TOOL_BAR_AREA = "ToolBarArea";
    static constexpr const char* SET_PICTURE = "SetPicture";
    static constexpr const char* SET_NAME = "SetName";
};

// The canvas resolution: the pages' picture size.
constexpr int WORKSHEET_PICTURE_WIDTH = 1024;
constexpr int WORKSHEET_PICTURE_HEIGHT = 768;

// The packaged pictures of one set (0 upper case ... 4 object shapes, as WorkSheetType numbers them), in paging
// order; empty for any other number.
std::vector<std::string> WorksheetPictures(int set);

void BuildWorksheetsScene();

}  // namespace scenes
