#pragma once
// Something the child picks up, moves and lets go of; let go, it glides back to where it was picked up.
//
// States: resting, grabbed (it follows the pointer) and springing back (backToSource). A press on the object
// grabs it: either its own collider under the pointer (mouse-down, hit-tested each frame) or a UI pointer-down
// on its graphic. Letting go drops it. While grabbed it sits at pointer - offset with depth 0, and each frame
// near `target` (closer than `range`) TargetReached() runs again. Springing back, each frame it covers
// speed x frame time of the way left; within 0.01 of its place it goes back under its parent and takes its
// old scale (the last hundredth is not snapped). Picked up while springing back it is taken from where it is
// and still returns to the place it first left.
//
// Derived objects (letter blocks, cards) override CanDrag, TargetReached and the rest; every operation is
// virtual for them.
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/ref.h"

class Drag : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float DEFAULT_SPEED = 15;
    // Closer than this to its place, a springing object is home.
    static constexpr float HOME_DISTANCE = 0.01f;

    engine::Ref<engine::GameObject> dragParent;  // moved under it while dragged, to draw on top
    engine::Ref<engine::Camera> viewingCamera;   // the main camera when none is set
    float speed = DEFAULT_SPEED;
    engine::Ref<engine::GameObject> target;
    float range = 0;  // world units
    bool grabbed = false;
    bool backToSource = false;
    bool isScreenSpaceOverlay = false;  // lives in screen pixels: the pointer is used unconverted
    engine::Vector3 sourcePosition{};
    engine::Vector3 sourceScale{1, 1, 1};
    engine::Ref<engine::GameObject> sourceParent;
    engine::Vector2 offset{};

    // The object's own press and release (its collider under the pointer).
    virtual void OnMouseDown();
    virtual void OnMouseUp();
    virtual void ExecuteWhileDragging();
    virtual void MoveBackToSource();
    virtual void Reset();
    virtual bool CanDrag();
    virtual void Grab();
    virtual void Drop();
    virtual bool IsNearTarget();
    virtual void TargetReached() {}

    // UI presses on the object's graphic do the same as its own.
    void OnPointerDown(engine::PointerEventData&) override { OnMouseDown(); }
    void OnPointerUp(engine::PointerEventData&) override { OnMouseUp(); }

    // The pointer where the object lives: screen pixels in overlay mode, else world through the camera.
    engine::Vector2 PointerPosition() const;

protected:
    void OnStart() override;
    void OnFrame(float dt) override;

private:
    void RememberStart();
    // True when this object's own collider is the topmost one under the pointer.
    bool PointerOnOwnCollider() const;

    bool started_ = false;
    bool mousePressed_ = false;  // the current press began on our own collider
    float frameTime_ = 0;
};
