/*
 * Runs the shape selection screen: it pages through the table, attaches a tap action to each
 * usable cell and passes the choice on. OnCreate resets the shared state and starts SetUp, which
 * connects the three cell lists to their catalogues a frame later. A tap then ends in
 * OnCellTapped, which publishes the cells and the catalogue name before raising the album event.
 */
#include "tracing/shapes_table.h"

#include "audio/other_audio_sources.h"
#include "platform/engine/button.h"
#include "services/ads/banner_service.h"
#include "shell/game_scene_changer.h"
#include "tracing/shapes_manager.h"
#include "tracing/ui_events.h"
#include "ui/snap_scroll_rect.h"

namespace ABC::Tracing {

// Ids count from 1; a count of zero or less gives an empty list.
std::vector<TableShape> ShapesTable::Cells(int count) {
    std::vector<TableShape> cells;
    for (int id = 1; id <= count; ++id) cells.emplace_back(id);
    return cells;
}

void ShapesTable::ClickNext() {
    if (SnapScrollRect* s = snap.Get()) s->NextPage();
}

void ShapesTable::ClickPrevious() {
    if (SnapScrollRect* s = snap.Get()) s->PreviousPage();
}

void ShapesTable::OnCreate() {
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->SetBack();
    // Drops the cells published by an earlier tap, so that none are left over before a new choice.
    shapes = {};
    helpers.clear();
    // The hints sit on the table's object or below it, each on an object of its own.
    for (Helper* helper : gameObject()->GetComponentsInChildren<Helper>(true)) helpers.emplace_back(helper);
    qmk::ads::BannerService::SetBannerActive(false);
    StartRoutine(SetUp());
}

engine::Routine ShapesTable::SetUp() {
    co_await engine::NextFrame();
    // The groups are hidden while their buttons are being connected and shown again at the end; a
    // reference that is not set is skipped.
    for (const auto& group : {groupsParent, gU, gN})
        if (engine::GameObject* o = group.Get()) o->SetActive(false);
    Wire(&ShapesTable::lowerShapes, ShapesManager::LOWERCASE_CATALOGUE);
    Wire(&ShapesTable::upperShapes, ShapesManager::UPPERCASE_CATALOGUE);
    Wire(&ShapesTable::numberShapes, ShapesManager::NUMBERS_CATALOGUE);
    for (const auto& group : {groupsParent, gU, gN})
        if (engine::GameObject* o = group.Get()) o->SetActive(true);
}

void ShapesTable::Wire(CellList list, const char* catalogue) {
    // Cells that are gone or have no button are passed over without a report. `catalogue` is kept
    // by the action as a bare pointer, so it must outlive the button, as the ShapesManager
    // constants do.
    for (const engine::Ref<TableShape>& ref : this->*list) {
        TableShape* cell = ref.Get();
        if (!cell) continue;
        auto* button = cell->gameObject()->GetComponent<engine::Button>();
        if (!button) continue;
        // The action reads the table and the cell through refs: either may be gone by the time it runs.
        const engine::Ref<ShapesTable> self = this;
        button->onClick.Add(engine::Delegate<>::Owned(cell, [self, ref, list, catalogue] {
            if (ShapesTable* table = self.Get()) OnCellTapped(table->*list, catalogue, ref.Get());
        }));
    }
}

void ShapesTable::OnCellTapped(const std::vector<engine::Ref<TableShape>>& cells, const char* catalogue,
                               const TableShape* cell) {
    // Copies the cells that still exist, in table order, so the published list does not depend on
    // the objects of this screen.
    std::vector<TableShape> table;
    table.reserve(cells.size());
    for (const engine::Ref<TableShape>& c : cells)
        if (const TableShape* live = c.Get()) table.push_back(*live);
    shapes = std::move(table);
    // Set before the event is raised, so that whatever handles it already finds the new table and
    // catalogue.
    ShapesManager::shapeManagerReference = catalogue;
    UIEvents::AlbumShapeEvent(cell);
    if (OtherAudioSources* audio = OtherAudioSources::Instance()) audio->PlayButtonClick();
}

}  // namespace ABC::Tracing
