#pragma once
// The main scene's options tray: its animator's integer "PanelPos" says where the tray is.
//   0 open, 1 closed (tucked away), 3 hidden (out of the way while a popup shows)
// TogglePanel opens a tray that is not open (from 1 or from 3) and closes an open one; HidePanel closes the
// tray only when it is open; ShowPanel hides it. The tray's buttons take taps only while it is open
// (`trayGroup`, when set), so a tucked-away tray cannot be hit by accident.
// Singleton, newest-wins: the last tray created is Instance() (null once it is gone). While it is the
// instance it serves the grown-ups' buttons' MenuSeams::IsTrayOpen and TogglePanel.
// Trace: {"ev":"popup","name":<object>,"action":"open|close"} when the tray opens and when it leaves open.
#include "platform/engine/animator.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class OptionPanel : public engine::Component {
public:
    static constexpr const char* PANEL_POS = "PanelPos";
    static constexpr int OPEN = 0;
    static constexpr int CLOSED = 1;
    static constexpr int HIDDEN = 3;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::CanvasGroup> trayGroup;

    static OptionPanel* Instance() { return instance_.Get(); }

    void TogglePanel();
    bool IsTrayOpen() const;
    void ShowPanel();
    void HidePanel();

    int PanelPos() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetPanelPos(int pos);
    void ApplyInput();

    static inline engine::Ref<OptionPanel> instance_;
};
