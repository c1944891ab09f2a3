/*
 * Switches the practise-sheet object on; with none wired, it only logs an error naming the kind
 * asked for.
 */
#include "worksheets/practise_manager.h"

#include <string>

#include "platform/engine/trace.h"

void PractiseManager::ShowPractiseSheet(int32_t type) {
    engine::GameObject* sheet = practiseSheet.Get();
    if (!sheet) {
        engine::Trace::Error("PractiseManager: no practise-sheet panel to show (kind " + std::to_string(type) + ")");
        return;
    }
    sheet->SetActive(true);
}
