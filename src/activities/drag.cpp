/*
 * Moves an object with the pointer and glides it home after release. OnFrame handles press,
 * release, following and gliding in that order, through virtual steps that share the grabbed and
 * backToSource flags. Grab records the position and scale that MoveBackToSource later returns to.
 */
#include "activities/drag.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics2d.h"

void Drag::OnStart() { RememberStart(); }

void Drag::RememberStart() {
    // Runs from OnStart or the first Grab, whichever comes first. Later calls must not replace the
    // home parent, since the object may be under dragParent by then.
    if (started_) return;
    started_ = true;
    sourceParent = gameObject()->Parent();
    sourcePosition = transform().Position();
    sourceScale = transform().LocalScale();
    if (!viewingCamera) viewingCamera = engine::Camera::Main();
}

engine::Vector2 Drag::PointerPosition() const {
    const engine::Vector2 screen = engine::Engine::Current().input().PointerPosition();
    if (isScreenSpaceOverlay) return screen;
    engine::Camera* camera = viewingCamera ? viewingCamera.Get() : engine::Camera::Main();
    if (!camera) return screen;  // nothing to convert with: the world is drawn in pixels then
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

bool Drag::PointerOnOwnCollider() const {
    engine::Camera* camera = viewingCamera ? viewingCamera.Get() : engine::Camera::Main();
    const engine::Vector2 screen = engine::Engine::Current().input().PointerPosition();
    const engine::Vector2 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy() : screen;
    const engine::Hit2D hit = engine::Physics2D::OverlapPoint(world);
    return hit && hit.gameObject.Get() == gameObject();
}

void Drag::OnFrame(float dt) {
    frameTime_ = dt;
    // Own press and release first, as UI presses come before the frame too.
    engine::Input& input = engine::Engine::Current().input();
    if (input.GetPointerDown() && PointerOnOwnCollider()) {
        mousePressed_ = true;
        OnMouseDown();
    }
    // The virtual handlers may destroy this object, so each stage checks before touching it again.
    if (IsDestroying()) return;
    // The release counts wherever the pointer is by now, as long as the press began on this
    // collider.
    if (input.GetPointerUp() && mousePressed_) {
        mousePressed_ = false;
        OnMouseUp();
    }
    if (IsDestroying()) return;
    if (grabbed) {
        const engine::Vector2 at = PointerPosition() - offset;
        transform().SetPosition({at.x, at.y, 0});
        ExecuteWhileDragging();
    }
    if (IsDestroying()) return;
    if (backToSource) MoveBackToSource();
}

void Drag::OnMouseDown() {
    if (CanDrag()) Grab();
}

void Drag::OnMouseUp() {
    if (grabbed) Drop();
}

bool Drag::CanDrag() { return true; }

void Drag::Grab() {
    RememberStart();
    // Caught while gliding home: keep the home it glides to, so it is not left half-way for good.
    if (!backToSource) {
        sourcePosition = transform().Position();
        sourceScale = transform().LocalScale();
    }
    if (dragParent && gameObject()->Parent() != dragParent.Get()) gameObject()->SetParent(dragParent.Get(), true);
    // Keeps the object from jumping to the pointer: pointer (5, 3) and object (4, 1) give (1, 2),
    // and OnFrame subtracts that to get (4, 1) again.
    offset = PointerPosition() - transform().Position().xy();
    grabbed = true;
    backToSource = false;
}

void Drag::ExecuteWhileDragging() {
    if (IsNearTarget()) TargetReached();
}

bool Drag::IsNearTarget() {
    if (!target) return false;
    // The comparison is strict, so with the default range of 0 the target never counts as near,
    // even at distance 0.
    return engine::Vector2::Distance(transform().Position().xy(), target->transform().Position().xy()) < range;
}

void Drag::Drop() {
    grabbed = false;
    backToSource = true;
}

void Drag::MoveBackToSource() {
    const engine::Vector3 now = transform().Position();
    // At speed 15 a 0.02 s frame covers 0.3 of the way left. A 0.1 s frame would give 1.5 and is
    // held to 1, so a slow frame lands on the source instead of passing it.
    const float step = std::clamp(speed * frameTime_, 0.0f, 1.0f);
    const engine::Vector3 next = engine::Vector3::Lerp(now, sourcePosition, step);
    transform().SetPosition(next);
    if (engine::Vector3::Distance(next, sourcePosition) < HOME_DISTANCE) {
        // Same parent: leave its place among the siblings (and so its draw order) alone.
        if (gameObject()->Parent() != sourceParent.Get()) gameObject()->SetParent(sourceParent.Get(), true);
        transform().SetLocalScale(sourceScale);
        backToSource = false;
    }
}

// Clears the flags only: the object stays where it is, under its current parent.
void Drag::Reset() {
    grabbed = false;
    backToSource = false;
}
