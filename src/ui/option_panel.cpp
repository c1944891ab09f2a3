/*
 * Keeps the tray's position in one animator integer and derives the open state, the trace and the
 * tray's input from it. Position changes made here go through SetPanelPos, which refreshes the
 * input afterwards. Buttons elsewhere reach the tray through two slots that look up the current
 * instance at each call.
 */
#include "ui/option_panel.h"

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "ui/menu_seams.h"

void OptionPanel::OnCreate() {
    instance_ = this;
    MenuSeams::IsTrayOpen = [] { return instance_ && instance_->IsTrayOpen(); };
    MenuSeams::TogglePanel = [] {
        if (instance_) instance_->TogglePanel();
    };
    ApplyInput();
}

void OptionPanel::OnDestroy() {
    // A newer tray may already own the instance and the slots; an older one going away must not
    // empty them.
    if (instance_.Get() != this) return;
    instance_ = nullptr;
    MenuSeams::IsTrayOpen = nullptr;
    MenuSeams::TogglePanel = nullptr;
}

int OptionPanel::PanelPos() const { return anim ? anim->GetInteger(PANEL_POS) : CLOSED; }

bool OptionPanel::IsTrayOpen() const { return anim && PanelPos() == OPEN; }

void OptionPanel::TogglePanel() { SetPanelPos(PanelPos() == OPEN ? CLOSED : OPEN); }

void OptionPanel::ShowPanel() { SetPanelPos(HIDDEN); }

void OptionPanel::HidePanel() {
    if (IsTrayOpen()) SetPanelPos(CLOSED);
}

void OptionPanel::SetPanelPos(int pos) {
    if (!anim) {
        engine::Trace::Error("options tray " + gameObject()->name + " has no animator");
        return;
    }
    // Read before the write, because the answer comes from the animator: 0 to 3 traces a close, 1
    // to 3 traces nothing.
    const bool wasOpen = IsTrayOpen();
    anim->SetInteger(PANEL_POS, pos);
    if (wasOpen != IsTrayOpen())
        engine::Trace::Emit("popup", {{"name", gameObject()->name}, {"action", wasOpen ? "close" : "open"}});
    ApplyInput();
}

void OptionPanel::ApplyInput() {
    if (!trayGroup) return;
    trayGroup->interactable = IsTrayOpen();
    trayGroup->blocksRaycasts = IsTrayOpen();
}
