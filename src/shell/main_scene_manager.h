#pragma once
// The menu logic of the two menu scenes ("MainScene" and "Categories" each hold one). A button's object name is
// the member name of the value it chooses ("ALPHABET", "UPPERCASE", ...); the first accepted click wins and every
// later category or sub-category click on this manager is ignored until the scene loads again, so a double tap
// changes scene once. Each choice records the selection in AppConstants, stores the activity's start time under
// its member name (LocalStorage::SetStartTime) and asks the scene changer for the next scene.
//
// A button whose name is no member of the enumeration is reported (trace error); the manager has taken the click
// by then, so nothing more is accepted until the scene loads again. Main thread only.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "tracing/table_shape.h"

class MainSceneManager final : public engine::Component {
public:
    static constexpr const char* MAIN_ACTIVITY_EVENT = "main_activity_name";
    static constexpr const char* VIDEO_COUNT = "video_count";
    static constexpr const char* WORD_CATALOGUE = "WShapesManager";

    bool catSelected = false;
    // The table entry that stands for word tracing.
    ABC::Tracing::TableShape tempTableShape{1};

    // "ALPHABET", "NUMBERS", "SHAPE": to "Categories" on that category's panel.
    void OnButtonClicked(const engine::GameObject* categoryName);
    // "UPPERCASE", "LOWERCASE" to "TracingMain"; "WORD" straight to "Game".
    void OnAlphabetSubCategoryClicked(const engine::GameObject* categoryName);
    // "NUMBER" to "TracingMain".
    void OnNumberSubCategoryClicked(const engine::GameObject* categoryName);
    // A WorkSheetType by number, 0 to 4: to "Worksheets" with that set.
    void ShowCategoryWorkSheet(int32_t worksheetValue);

protected:
    void OnCreate() override;

private:
    bool Take();
    void SubCategoryClicked(const engine::GameObject* button, bool letters);
};
