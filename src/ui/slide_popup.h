#pragma once
// The base of every popup: a body that animates in over a dimmed backdrop and out again, parked off-screen to
// the right while closed. The popup object itself is never destroyed by this class; it is reused.
//
//   closed  body inactive, backdrop disabled, rectangle offsets (3200, 0)
//   Open    at once: drawn on top of its siblings, body active, backdrop enabled and clear, rectangle filling
//           its parent, every animator below back to its default state; 0.5 s later the body plays "Open",
//           the backdrop fades from clear to `backgroundColor` over 0.4 s and the plop-in sound plays
//   Close   the body plays "Close" if it is in "Open", the backdrop fades out over 0.2 s, the close sound
//           plays; 0.3 s later the popup is parked and its body deactivated
// The later request wins: Open stops a close still under way (so the popup is not parked under the child's
// eyes) and Close stops an opening still waiting (so a closed popup does not plop in).
// Trace: {"ev":"popup","name":<object name>,"action":"open|close"} on each Open and Close.
//
// Build the popup object inactive, set `m_background` and `animator`, then activate it: the creation hook
// collects the animators and hides the body.
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui_rect.h"
#include "ui/i_panel.h"
#include "ui/i_panel_manager.h"

class SlidePopup : public engine::Component, public IPanel {
public:
    static constexpr float OPEN_DELAY = 0.5f;
    static constexpr float BACKDROP_FADE_IN = 0.4f;
    static constexpr float BACKDROP_FADE_OUT = 0.2f;
    static constexpr float CLOSE_DURATION = 0.3f;
    static constexpr float BOX_DELAY = 0.2f;  // the one-call boxes' unseen start and their end after closing
    static constexpr engine::Vector2 PARKED_OFFSET{3200, 0};
    static constexpr const char* OPEN_STATE = "Open";
    static constexpr const char* CLOSE_STATE = "Close";

    engine::Color backgroundColor{0.039215688f, 0.039215688f, 0.039215688f, 0.6f};
    engine::Ref<engine::Image> m_background;
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::Animator>> animators;

    void Open(IPanelManager* panelManager) override;
    void Close() override;

    // Whoever opened it last (may be nobody); the popup itself does not use it.
    IPanelManager* PanelManager() const;
    engine::UiRect* popupRect() const;

protected:
    void OnCreate() override;
    virtual engine::Routine PopupOpen();
    virtual engine::Routine RunPopupDestroy();

    // Gives the backdrop the popup's colour, clear, and fades it to that colour's own opacity.
    void FadeInBackground(float duration);

    // The sequences of the one-call boxes, which are made at scale zero and destroyed after closing:
    // plop-in, 0.2 s unseen, then full size over the whole parent with the backdrop fading in over 0.4 s;
    // and 0.2 s after closing the close sound and the end of the box's object.
    engine::Routine BoxOpen();
    engine::Routine BoxDestroy();
    // A box closes once: later presses and Close calls are ignored, so no answer is reported twice and the
    // box is not kept alive by a new close sequence.
    void CloseBox();

private:
    void TracePopup(const char* action) const;

    engine::Ref<engine::Object> panelManager_;
    engine::RoutineHandle opening_;
    engine::RoutineHandle closing_;
    bool boxClosing_ = false;
};
