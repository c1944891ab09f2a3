/*
 * Turns pointer movement into traced strokes. OnFrame moves the hand and glow, then routes the
 * pointer: a press on a start marker takes the shape's current path through OnStartHitCollider,
 * holding it fills the image by the path's fill method, and lifting or leaving the colliders
 * resets it. Each fill step stores fillAmount and ends in CheckPathComplete, which closes the
 * stroke, then perhaps the shape, and may hand the pointer straight on to the next path. The held
 * stroke is the pair path and pathFillImage, set and cleared together here; both must be present
 * for filling to run.
 */
#include "tracing/game_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/trace.h"
#include "shell/my_user_settings.h"
#include "tracing/common_util.h"
#include "tracing/keyboard_tracer.h"

namespace ABC::Tracing {
namespace {

Point2 ToPoint(engine::Vector3 v) { return {v.x, v.y}; }

}  // namespace

void GameManager::OnCreate() {
    instance = this;
    targetQuarter = TARGET_QUARTER_START;
    if (runsSession) SessionCreate();
}

// OnCreate overwrites instance unconditionally, so a newer manager may already own it; clearing it
// only when it still points here keeps that one reachable.
void GameManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
    if (observer) observer->OnControllerGone(*this);
    CancelAll();
}

// On a touch device with no finger down this falls back to screen point (0, 0) instead of the last
// touch, unlike PointerWorld, which uses the reported position as it is. Depth is flattened to 0
// in both.
engine::Vector3 GameManager::GetCurrentPlatformClickPosition(const engine::Camera& camera) const {
    const engine::Input& input = engine::Engine::Current().input();
    engine::Vector2 screen = input.PointerPosition();
    if (input.IsTouchDevice() && input.TouchCount() == 0) screen = {0, 0};
    engine::Vector3 world = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    world.z = 0;
    return world;
}

engine::Vector3 GameManager::PointerWorld(const engine::Camera& camera) const {
    const engine::Vector2 screen = engine::Engine::Current().input().PointerPosition();
    engine::Vector3 world = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    world.z = 0;
    return world;
}

void GameManager::DrawHand(engine::Vector3 position) {
    engine::GameObject* h = hand.Get();
    if (!h) return;
    h->transform().SetPosition(position);
    // Left-handed: the hand mirrored about the pointer, so the picture is a left hand and its fingertip,
    // offset below the hand, stays on the pointer.
    engine::Vector3 scale = h->transform().LocalScale();
    // Runs each frame, so the sign is compared before flipping: with scale.x 1 and the left-handed
    // setting on, the first frame makes it -1 and later frames leave it alone. An unconditional
    // flip would alternate every frame.
    if ((scale.x < 0) != MyUserSettings::IsLeftHanded()) {
        scale.x = -scale.x;
        h->transform().SetLocalScale(scale);
    }
}

void GameManager::DrawBrightEffect(engine::Vector3 position) {
    if (engine::GameObject* glow = brightEffect.Get()) glow->transform().SetPosition({position.x, position.y, 0});
}

// Switches the renderers and not the object, so DrawHand goes on placing the hand while it is
// hidden and it reappears at the pointer.
void GameManager::EnableHand() {
    if (engine::GameObject* h = hand.Get())
        for (auto* sprite : h->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->SetEnabled(true);
}

void GameManager::DisableHand() {
    if (engine::GameObject* h = hand.Get())
        for (auto* sprite : h->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->SetEnabled(false);
}

// Switching off stops emission but does not stop the system; switching on starts it first if it is
// not playing.
void GameManager::SetGlowEmission(bool on) {
    engine::GameObject* glow = brightEffect.Get();
    auto* particles = glow ? glow->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!particles) return;
    if (on && !particles->IsPlaying()) particles->Play();
    particles->SetEmission(on);
}

void GameManager::OnFrame(float dt) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;  // nothing on screen to touch
    DrawHand(GetCurrentPlatformClickPosition(*camera));
    DrawBrightEffect(GetCurrentPlatformClickPosition(*camera));

    Shape* current = shape.Get();
    if (!current || current->completed) return;
    if (KeyboardTracer::Drive(*this, dt)) return;  // a held key traces instead of the pointer

    const engine::Input& input = engine::Engine::Current().input();
    if (input.GetPointerDown()) {
        if (observer)
            observer->OnFinger(*this, GameManagerObserver::Finger::Down, GetCurrentPlatformClickPosition(*camera));
        SetGlowEmission(true);
        // The zero direction makes this a test of the single point under the pointer, not a sweep.
        hit2d = engine::Physics2D::Raycast(GetCurrentPlatformClickPosition(*camera).xy(), {0, 0});
        if (hit2d && hit2d.tag == START_TAG) {
            OnStartHitCollider(hit2d);
            current->CancelAll();
            current->DisableTracingHand();
            EnableHand();
        } else if (hit2d && hit2d.tag == COLLIDER_TAG) {
            current->DisableTracingHand();
            EnableHand();
        }
        // A stroke just taken fills from the next frame on; a tap lifted in this same frame lets go at once.
        if (!input.GetPointerUp()) return;
    }
    // A stroke that reached completion was already released by CheckPathComplete, so lifting
    // resets only an unfinished one.
    if (input.GetPointerUp()) {
        if (observer)
            observer->OnFinger(*this, GameManagerObserver::Finger::Up, GetCurrentPlatformClickPosition(*camera));
        SetGlowEmission(false);
        DisableHand();
        current->ScheduleTracingHand(HAND_RETURN_DELAY);
        ResetPath();
        return;
    }
    if (observer && input.GetPointer())
        observer->OnFinger(*this, GameManagerObserver::Finger::Held, GetCurrentPlatformClickPosition(*camera));

    Quillmere::Path* held = path.Get();
    if (!_isRunning || !held || !pathFillImage || held->completed) return;

    // Sliding off all colliders counts as letting go: the stroke is reset and must be taken again
    // from its start marker.
    hit2d = engine::Physics2D::Raycast(GetCurrentPlatformClickPosition(*camera).xy(), {0, 0});
    if (!hit2d) {
        ResetPath();
        return;
    }
    switch (held->fillMethod) {
        case FillMethod::Radial: RadialFill(); break;
        case FillMethod::Linear: LinearFill(); break;
        case FillMethod::Point: PointFill(); break;
    }
}

// Climbs from the hit marker to its path, then finds that path's tagged fill image. The stroke is
// taken only if it is unfinished and is the shape's current path, which enforces the stroke order;
// in any other case no stroke stays held.
void GameManager::OnStartHitCollider(const engine::Hit2D& hit) {
    engine::GameObject* hitObject = hit.gameObject.Get();
    Quillmere::Path* taken = hitObject ? hitObject->GetComponentInParent<Quillmere::Path>() : nullptr;
    engine::GameObject* fill = taken ? CommonUtil::FindChildByTag(taken->gameObject(), FILL_TAG) : nullptr;
    engine::Image* image = fill ? fill->GetComponent<engine::Image>() : nullptr;
    const Shape* current = shape.Get();
    if (taken && image && !taken->completed && current && current->IsCurrentPath(taken)) {
        path = taken;
        pathFillImage = image;
        // Stops a release still draining it; the next fill step sets the amount from the pointer.
        taken->StopAllRoutines();
        if (const Pencil* pencil = currentPencil.Get()) image->color = pencil->value;
        if (observer) observer->OnStrokeTaken(*this, *taken);
        return;
    }
    ReleasePath();
}

void GameManager::RadialFill() {
    Quillmere::Path* held = path.Get();
    engine::Image* image = pathFillImage.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (!held || !image || !camera) return;
    _clickPostion = PointerWorld(*camera);
    const engine::Vector3 centre = held->transform().Position();
    direction = {_clickPostion.x - centre.x, _clickPostion.y - centre.y};
    const bool clockwise = image->fillClockwise;
    clockWiseSign = clockwise ? 1.0f : -1.0f;
    const auto origin = static_cast<RadialOrigin>(image->FillOrigin());
    angleOffset = RadialOriginOffset(origin, clockwise);
    angle = RadialAngle(ToPoint(_clickPostion), ToPoint(centre), clockwise, origin, held->radialAngleOffset);
    // No value means this angle gives no valid fill. The image then shows 0 and completion is not
    // checked, but the path stays held, so a later frame can fill it again without a new press.
    const std::optional<float> fill = RadialStep(angle, targetQuarter, held->quarterRestriction);
    if (!fill) {
        image->SetFillAmount(0);
        if (observer) observer->OnStrokeFilled(*this, *held, 0);
        return;
    }
    fillAmount = *fill;
    image->SetFillAmount(fillAmount);
    if (observer) observer->OnStrokeFilled(*this, *held, fillAmount);
    CheckPathComplete();
}

// Projects the pointer onto the segment between the path's two end points. The segment's length
// comes from the rect's on-screen width for a Horizontal path and from its height for other types.
// A path without a UI rect is not filled.
void GameManager::LinearFill() {
    Quillmere::Path* held = path.Get();
    engine::Image* image = pathFillImage.Get();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::UiRect* rect = held ? held->gameObject()->rect() : nullptr;
    if (!held || !image || !camera || !rect) return;
    _clickPostion = PointerWorld(*camera);
    const engine::Rect screenRect = CommonUtil::RectToScreenSpace(*rect);
    const float extent = held->type == ShapeType::Horizontal ? screenRect.width : screenRect.height;
    const engine::Vector3 centre = held->transform().Position();
    const LinearEndPoints ends = LinearEnds(ToPoint(centre), held->transform().EulerAngles().z, held->offset, extent,
                                            held->type, held->flip);
    // The namespace must be spelled out: inside this method the plain name finds the member
    // function, which takes no arguments.
    const LinearFillResult result = Tracing::LinearFill(ToPoint(_clickPostion), ends.p1, ends.p2);
    _clickPostion = {result.clamped.x, result.clamped.y, _clickPostion.z};
    fillAmount = result.fill;
    image->SetFillAmount(fillAmount);
    if (observer) observer->OnStrokeFilled(*this, *held, fillAmount);
    CheckPathComplete();
}

void GameManager::PointFill() {
    engine::Image* image = pathFillImage.Get();
    if (!image) return;
    fillAmount = 1;
    image->SetFillAmount(1);
    if (const Quillmere::Path* held = path.Get(); held && observer) observer->OnStrokeFilled(*this, *held, 1);
    CheckPathComplete();
}

void GameManager::CheckPathComplete() {
    Quillmere::Path* done = path.Get();
    if (!done || fillAmount < done->completeOffset) return;
    // Must be set before CheckShapeComplete below, which counts finished paths by this flag;
    // otherwise the last stroke would never finish the shape.
    done->completed = true;
    if (observer) observer->OnStrokeCompleted(*this, *done);
    done->AutoFill();
    done->SetNumbersVisibility(false);
    ReleasePath();

    if (Shape* finished = shape.Get(); finished && CheckShapeComplete()) {
        // Set before TraceCompletion, whose compound check needs this shape to count as complete
        // already.
        finished->completed = true;
        TraceCompletion(*finished);
        OnShapeComplete();
    } else {
        PlayCorrectSFX();
    }

    // `shape` may now be the next member of the compound in play.
    Shape* next = shape.Get();
    if (!next) return;
    next->ShowPathNumbers(next->GetCurrentPathIndex());

    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // If the finger already rests on the next path's start marker, that path is taken at once, so
    // strokes that meet can be drawn without lifting.
    const engine::Hit2D again = engine::Physics2D::Raycast(GetCurrentPlatformClickPosition(*camera).xy(), {0, 0});
    engine::GameObject* onMarker = again.gameObject.Get();
    if (!onMarker || again.tag != START_TAG) return;
    if (next->IsCurrentPath(onMarker->GetComponentInParent<Quillmere::Path>())) {
        hit2d = again;
        OnStartHitCollider(again);
    }
}

// Writes a line for the shape, and a second one for the compound when this shape is a member and
// was the last to finish. In a three-letter word, the first two letters give one line each and the
// third gives two.
void GameManager::TraceCompletion(const Shape& finished) const {
    engine::Trace::Emit("shape", {{"name", finished.gameObject()->name}, {"action", "complete"}});
    const CompoundShape* compound = compoundShape.Get();
    if (compound && compound->IsCompleted() && compound->GetShapeIndexByInstanceID(finished.GetInstanceID()) >= 0)
        engine::Trace::Emit("shape",
                            {{"name", compound->gameObject()->name}, {"action", "complete"}, {"compound", true}});
}

// Reads the paths' flags afresh and keeps no count. A shape in which no path is found counts as
// complete; no shape at all does not.
bool GameManager::CheckShapeComplete() const {
    const Shape* current = shape.Get();
    if (!current) return false;
    for (const Quillmere::Path* p : current->gameObject()->GetComponentsInChildren<Quillmere::Path>())
        if (!p->completed) return false;
    return true;
}

// Reset has to come before ReleasePath, which drops the reference. The target quarter is restarted
// even when nothing is held.
void GameManager::ResetPath() {
    if (Quillmere::Path* held = path.Get()) held->Reset();
    ReleasePath();
    ResetTargetQuarter();
}

// Lets go without touching the path's fill or flags, which is why a completed stroke goes through
// here and not through ResetPath.
void GameManager::ReleasePath() {
    path = nullptr;
    pathFillImage = nullptr;
}

void GameManager::PlayCorrectSFX() {
    const engine::AudioSource* effects = effectsAudioSource.Get();
    if (!correctSFX || !effects) return;
    CommonUtil::PlayOneShotClipAt(correctSFX, {0, 0, 0}, effects->volume);
}

// Other members of the compound get -1 in place of a path index, so the numbers follow the shape
// now being traced. The hand is scheduled with a delay, while the numbers are updated at once.
void GameManager::StartAutoTracing(Shape* s) {
    if (!s) return;
    if (const CompoundShape* compound = compoundShape.Get())
        for (const engine::Ref<Shape>& member : compound->shapes)
            if (Shape* other = member.Get(); other && other != s) other->ShowPathNumbers(-1);
    s->ScheduleTracingHand(Shape::TRACING_HAND_DELAY);
    s->ShowPathNumbers(s->GetCurrentPathIndex());
}

}  // namespace ABC::Tracing
