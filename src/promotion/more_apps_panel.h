#pragma once
// MoreAppsPanel: the slide popup of app tiles. Open plays the popup's opening and then the voice's more-apps
// prompt. Newest-wins singleton: the last panel created is Instance() (null once it is gone).
#include "platform/engine/ref.h"
#include "ui/slide_popup.h"

class MoreAppsPanel final : public SlidePopup {
public:
    static MoreAppsPanel* Instance() { return instance_.Get(); }

    void Open(IPanelManager* panelManager) override;

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<MoreAppsPanel> instance_;
};
