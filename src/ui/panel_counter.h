#pragma once
// The popups open in a scene, so that one call can close them all. One per process: a second counter removes
// itself. A popup gone from the scene is skipped.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "ui/slide_popup.h"

class PanelCounter final : public engine::Component {
public:
    std::vector<engine::Ref<SlidePopup>> allPopUps;

    static PanelCounter* Instance() { return instance_.Get(); }

    void AddPanel(SlidePopup* pop);
    void RemovePanel(SlidePopup* pop);
    // Closes every listed popup in list order, then starts a new empty list.
    void CloseAllPanels();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<PanelCounter> instance_;
};
