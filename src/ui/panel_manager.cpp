/*
 * Opens one panel at a time on request and keeps a reference to it for the later hide. ShowPanel
 * records the panel before opening it, then reports its kind. HideActivePanel closes it and runs
 * the callbacks that were added through AddHide.
 */
#include "ui/panel_manager.h"

#include "telemetry/analytics_script.h"
#include "ui/faq_panel.h"
#include "ui/settings_popup.h"

void PanelManager::AddHide(engine::Delegate<> callback) { hide.Add(std::move(callback)); }

void PanelManager::RemoveHide(const engine::Delegate<>& callback) { hide.Remove(callback); }

IPanel* PanelManager::activePanel() const { return dynamic_cast<IPanel*>(activePanel_.Get()); }

const char* PanelManager::EventFor(const IPanel& panel) {
    if (dynamic_cast<const SettingsPopup*>(&panel)) return SETTINGS_EVENT;
    if (dynamic_cast<const FAQPanel*>(&panel)) return FAQ_EVENT;
    if (IsLovePanel && IsLovePanel(panel)) return LOVE_PANEL_EVENT;
    return nullptr;
}

void PanelManager::ShowPanel(engine::GameObject* panel) {
    IPanel* found = panel ? panel->GetComponent<IPanel>() : nullptr;
    activePanel_ = dynamic_cast<engine::Component*>(found);
    if (!found) return;
    found->Open(this);
    if (const char* event = EventFor(*found)) AnalyticsScript::Instance()->SendEvent(event, "1", "");
}

void PanelManager::HideActivePanel() {
    IPanel* panel = activePanel();
    // Forgotten before Close runs, so code called from Close already finds no active panel.
    activePanel_ = nullptr;
    if (panel) panel->Close();
    // Runs even when there was no panel to close.
    hide.Invoke();
}
