#pragma once
// ScrollRect: lets the pointer drag `content` (a UI object, a direct child of the viewport) inside `viewport`
// (default: its own object), along the enabled axes. Bounds: the content's rectangle must cover the view;
// content smaller than the view counts as view-sized around its pivot.
//   Unrestricted  no bounds
//   Elastic       past a bound a drag moves only a rubber-band fraction; released, the content springs back
//                 (a critically damped spring of about `elasticity` seconds)
//   Clamped       never past a bound
// Released with inertia, the content glides on at its drag velocity, which decays by decelerationRate per
// second (velocity *= rate^dt) and stops below 1 px/s. Pressing the view stops a glide. All of it is stepped
// in OnFrame on engine time; onValueChanged(normalized position) runs in the frame the content moved.
// Normalized position per axis: 0 shows the left/bottom end of the content, 1 the right/top end.
// onBeginDrag/onDrag/onEndDrag pass the pointer events on, after the view has acted on them.
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/ref.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    static constexpr float DEFAULT_DECELERATION_RATE = 0.135f;

    Ref<GameObject> content;
    Ref<GameObject> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = DEFAULT_DECELERATION_RATE;
    float scrollSensitivity = 1;  // content pixels per wheel step
    Vector2 velocity;             // content pixels per second

    Event<Vector2> onValueChanged;
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;

    Vector2 NormalizedPosition() const;
    // Moves the content at once (velocity is kept). Values outside [0,1] reach past the ends.
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging_; }
    // A scroll wheel: positive y shows what lies above, positive x what lies to the right.
    void Scroll(Vector2 wheel);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnFrame(float dt) override;

private:
    struct Bounds {
        Rect view;     // in the viewport's space
        Rect content;  // the content's rectangle in the viewport's space, at least view-sized
    };
    UiRect* ContentRect() const;
    GameObject* View() const;
    bool GetBounds(Bounds& out) const;
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);
    // How far the content must move to be back within bounds after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedAxis(int axis) const;
    void SetNormalizedAxis(float value, int axis);
    bool ToContentParent(Vector2 screen, Vector2& local) const;

    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 previousPosition_;
};

}  // namespace engine
