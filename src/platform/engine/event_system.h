#pragma once
// EventSystem: turns the engine's pointer input into UI pointer events (pointer_event.h). One per engine,
// made on first use: Engine::Current().Service<EventSystem>() (every Canvas asks for it). It works in the
// engine's input stage, before any OnFrame, once per frame, in this order:
//   hover    enter/exit as the topmost object under the pointer changes (exits first, from the old object up
//            to the common ancestor; then enters from the new one up). On a touch device the pointer hovers
//            only while it is down.
//   down     down handler of the object under the pointer → pointerPress (else its click handler); the drag
//            handler → pointerDrag, which gets OnInitializePotentialDrag
//   drag     once the pointer is more than dragThreshold pixels from the press: begin-drag on pointerDrag;
//            if that is not the press object, the press object gets its up now and the press can no longer
//            click (a button inside a scroll view does not click when the view is scrolled); then drag each
//            frame the pointer moves
//   up       up on the press object; click when released over the press object's click handler while still
//            eligible and interactable (CanvasGroup); end-drag on the drag object
// The topmost object under a screen point is that of the last drawn graphic (canvas.h: CollectDrawOrder)
// that is a raycast target, under CanvasGroups that block raycasts, inside its RectMasks, and hit.
// After the pointer comes the keyboard focus (focus_navigator.h), in the same stage.
#include "platform/engine/engine.h"
#include "platform/engine/focus_navigator.h"
#include "platform/engine/pointer_event.h"

namespace engine {

class EventSystem : public EngineService {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10;  // pixels

    explicit EventSystem(Engine& engine) : engine_(engine), focus_(engine, *this) {}

    float dragThreshold = DEFAULT_DRAG_THRESHOLD;

    void OnStage(FrameStage stage, float dt) override;

    // The object of the topmost UI graphic under a screen point, or nullptr.
    GameObject* RaycastTopmost(Vector2 screen) const;
    // Whether the pointer was over a UI object this frame (a tap there is not meant for the world below).
    bool IsPointerOverGameObject() const { return static_cast<bool>(data_.pointerEnter); }
    const PointerEventData& Pointer() const { return data_; }

    // The object a tap on `hit` would click: the nearest, from it up, with an enabled click handler.
    static GameObject* ClickTarget(GameObject* hit);
    // A tap on `object` at a screen point, with no pointer involved: its down and up handlers, then its click
    // handlers while it is still there and interactable. The pointer's own press, drag and hover are left as
    // they are.
    void SendTap(GameObject* object, Vector2 screen);

    FocusNavigator& Focus() { return focus_; }
    const FocusNavigator& Focus() const { return focus_; }

private:
    void Process();
    void UpdateHover(GameObject* target);
    void Press(GameObject* hit);
    void Move();
    void Release(GameObject* hit);

    Engine& engine_;
    PointerEventData data_;
    bool pressed_ = false;
    FocusNavigator focus_;
};

}  // namespace engine
