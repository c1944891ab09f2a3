#pragma once
// Button: a Selectable that runs onClick when clicked (pressed and released over it without the press
// turning into a drag; see event_system.h) while it is enabled and interactable.
#include "platform/engine/event.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
