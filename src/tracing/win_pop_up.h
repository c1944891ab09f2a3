#pragma once
// The slide-in praise popup: the voice praises and the caption names the clip it chose, with the two
// decorations on either side. OpenAndGetInput reports "next" (OPTION1) after `haltTime`; an answer never closes
// it, and neither does Close(): it stays up until something else takes it down.
//
// Newest-wins: _Instance is the one created last, while it lives. A popup at the root of its scene is kept
// across scene loads; one placed under a canvas goes with its canvas (keeping it would keep the whole canvas).
// With no praise clip to play the caption is left empty.
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/text.h"
#include "ui/button_click_type.h"
#include "ui/slide_popup.h"

namespace ABC::Tracing {

class WinPopUp : public SlidePopup {
public:
    static constexpr const char* HALT_KEY = "OnNext";

    engine::Ref<engine::GameObject> radicalLeft;
    engine::Ref<engine::GameObject> radicalRight;
    engine::Ref<engine::Text> winText;
    float haltTime = 2.0f;
    ButtonClickCallback type;

    static inline engine::Ref<WinPopUp> _Instance;

    void Open(IPanelManager* panelManager) override;
    void OpenAndGetInput(ButtonClickCallback callback);
    void OnNext();
    void OnRestart();
    // Answers leave the popup open.
    void Close() override {}

protected:
    void OnCreate() override;
    void OnDestroy() override;
    engine::Routine RunPopupDestroy() override;

private:
    void OnSceneLoaded(const std::string& scene);
    void SetRadicals(bool active);
};

}  // namespace ABC::Tracing
