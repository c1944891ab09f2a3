#pragma once
// UI pointer events. The EventSystem (event_system.h) fills one PointerEventData for the pointer and hands it
// to components that implement the handler interfaces below; a component takes part by inheriting the
// interfaces it needs next to Component. Each event goes to the nearest object, from the one under the
// pointer up through its ancestors, that has an enabled component with that handler; every such component on
// that object gets it. The data is valid for the call only; keep values, not the reference.
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace engine {

struct PointerEventData {
    Vector2 position;       // screen pixels, bottom-left origin
    Vector2 pressPosition;  // where the current press began
    Vector2 delta;          // movement since the last frame
    Ref<GameObject> pointerEnter;    // hovered object (the topmost UI object under the pointer)
    Ref<GameObject> pointerPress;    // object that took the press (down handler, else click handler)
    Ref<GameObject> pointerDrag;     // object that takes drags of this press
    Ref<GameObject> rawPointerPress; // topmost object under the pointer when the press began
    bool dragging = false;
    bool eligibleForClick = false;  // lost once the press turns into a drag of another object
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Sent to the drag object when a press begins, before any drag: a scroll view stops gliding here.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
