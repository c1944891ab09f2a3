/*
 * Keeps a duplicate-free list of popups for the one registered counter, and empties that list
 * before closing its entries.
 */
#include "ui/panel_counter.h"

#include <algorithm>

#include "platform/engine/engine.h"

void PanelCounter::OnCreate() {
    if (instance_ && instance_.Get() != this) {
        engine::Engine::Current().Destroy(this);
        return;
    }
    instance_ = this;
}

void PanelCounter::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void PanelCounter::AddPanel(SlidePopup* pop) {
    if (!pop) return;
    for (const auto& p : allPopUps)
        if (p.Get() == pop) return;
    allPopUps.emplace_back(pop);
}

void PanelCounter::RemovePanel(SlidePopup* pop) {
    // Given null, this drops the entries whose popup is already gone.
    std::erase_if(allPopUps, [pop](const engine::Ref<SlidePopup>& p) { return p.Get() == pop; });
}

void PanelCounter::CloseAllPanels() {
    // A popup's Close may come back here to remove itself: walk a copy.
    const std::vector<engine::Ref<SlidePopup>> closing = std::move(allPopUps);
    // A popup added while the loop runs lands in this fresh list and is not closed by it.
    allPopUps.clear();
    for (const auto& p : closing)
        if (p) p->Close();
}
