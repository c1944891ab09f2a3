#pragma once
// The main scene's panel manager: remembers the one open panel and reports which kind was opened.
//
//   ShowPanel(obj)     the IPanel on obj becomes the active panel and is opened with this manager; then one
//                      analytics event by kind (parameter "1", empty value), tested in this order: a settings
//                      popup "settings_clicked", an FAQ popup "faq", a love panel "lovepanel_clicked", else
//                      nothing. An object without an IPanel (or none) clears the active panel and sends nothing.
//   HideActivePanel()  closes the active panel, if any, forgets it, then runs `hide`.
// The love panel lives with the rating flow; that code tells the manager how to recognise it (IsLovePanel),
// so the UI layer need not know the rating flow.
// Main thread only.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "ui/i_panel.h"
#include "ui/i_panel_manager.h"

class PanelManager : public engine::Component, public IPanelManager {
public:
    static constexpr const char* SETTINGS_EVENT = "settings_clicked";
    static constexpr const char* FAQ_EVENT = "faq";
    static constexpr const char* LOVE_PANEL_EVENT = "lovepanel_clicked";

    engine::Event<> hide;

    // True when the panel is the rating flow's love panel; empty: no panel is one.
    static inline std::function<bool(const IPanel&)> IsLovePanel;

    void AddHide(engine::Delegate<> callback) override;
    void RemoveHide(const engine::Delegate<>& callback) override;
    virtual void ShowPanel(engine::GameObject* panel);
    virtual void HideActivePanel();

    // The open panel, or nullptr (also once its object is gone).
    IPanel* activePanel() const;

private:
    static const char* EventFor(const IPanel& panel);

    // Held as its component, so a destroyed panel reads as none.
    engine::Ref<engine::Component> activePanel_;
};
