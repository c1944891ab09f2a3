/*
 * Poses one shared hand object and moves it in one of two ways: its own animator plays the tap,
 * while endless tweens carry the glide and the path. Each show call switches the animator to suit
 * and kills earlier tweens, so the two never drive the hand together. The two ShowHelper overloads
 * ask HelperManager first and register through the base class; ShowAlphabetHelper does neither, so
 * it leaves `id` as it was.
 */
#include "tracing/helper3d.h"

#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/trace.h"
#include "platform/tween/tweens.h"
#include "shell/my_user_settings.h"
#include "tracing/helper_manager.h"

namespace ABC::Tracing {

// The old hint is removed while its id can still be read from `instance_`. Passing the current
// instance again removes nothing.
void Helper3D::SetInstance(Helper3D* helper) {
    Helper3D* old = instance_.Get();
    if (old && old != helper)
        if (HelperManager* manager = HelperManager::Instance()) manager->RemoveHelper(old->id, false);
    instance_ = helper;
}

void Helper3D::OnCreate() {
    // The search starts at the children, so a sprite renderer on the hand object itself is not
    // taken for the stars.
    if (engine::GameObject* hand = helperObj.Get())
        for (engine::GameObject* child : hand->Children())
            if (auto* found = child->GetComponentInChildren<engine::SpriteRenderer>(true)) {
                stars = found;
                break;
            }
    SetInstance(this);
}

// With the camera at z = -10 and `zPos` 2 the hand sits at -8; with no main camera it sits at 2.
float Helper3D::HandZ() const {
    const engine::Camera* camera = engine::Camera::Main();
    return (camera ? camera->transform().Position().z : 0) + zPos;
}

// Callers must have checked `helperObj` first. A left-handed scale of 0.5 becomes (-0.5, 0.5,
// 0.5).
void Helper3D::PlaceHand(engine::Vector2 at, float scale) {
    engine::GameObject* hand = helperObj.Get();
    hand->transform().SetPosition({at.x, at.y, HandZ()});
    // Left-handed: the whole hand mirrored, its fingertip offset with it, so the tip stays on `at`.
    const float side = MyUserSettings::IsLeftHanded() ? -1.0f : 1.0f;
    hand->transform().SetLocalScale({side * scale, scale, scale});
}

void Helper3D::EnableAnimator(bool on) {
    if (auto* animator = helperObj->GetComponentInChildren<engine::Animator>(true)) animator->SetEnabled(on);
}

void Helper3D::HideStars() {
    if (engine::SpriteRenderer* s = stars.Get()) s->gameObject()->SetActive(false);
}

void Helper3D::ShowHelper(const std::string& helperId, engine::Vector2 start, float scale) {
    HelperManager* manager = HelperManager::Instance();
    if (manager && manager->IsHelperShown(helperId)) return;
    Helper::ShowHelper(helperId);
    if (!helperObj) return;
    helperObj->SetActive(true);
    EnableAnimator(true);
    HideStars();
    PlaceHand(start, scale);
    // A glide or path shown before would carry the tapping hand away from its spot.
    tween::KillTarget(helperObj.Get());
}

void Helper3D::ShowHelper(const std::string& helperId, engine::Vector2 start, engine::Vector2 end, float scale) {
    HelperManager* manager = HelperManager::Instance();
    if (manager && manager->IsHelperShown(helperId)) return;
    Helper::ShowHelper(helperId);
    engine::GameObject* hand = helperObj.Get();
    if (!hand) return;
    EnableAnimator(false);
    HideStars();
    hand->SetActive(true);
    PlaceHand(start, scale);
    // An earlier loop never ends by itself and would compete with the new glide.
    tween::KillTarget(hand);
    tween::Move(hand, {end.x, end.y, HandZ()}, GLIDE_SECONDS)
        .SetLoops(tween::INFINITE_LOOPS, tween::LoopType::Restart);
}

void Helper3D::ShowAlphabetHelper(const std::vector<engine::Vector3>& path, float scale) {
    engine::GameObject* hand = helperObj.Get();
    if (!hand) return;
    if (path.empty()) {
        engine::Trace::Error("Helper3D: an alphabet hint needs at least one point");
        return;
    }
    hand->SetActive(true);
    EnableAnimator(false);
    HideStars();
    PlaceHand({path[0].x, path[0].y}, scale);
    tween::KillTarget(hand);
    // The tween sets out from where the hand stands, which is already the first point.
    std::vector<engine::Vector3> rest(path.begin() + 1, path.end());
    // A single point leaves the hand standing there, with nothing to follow.
    if (rest.empty()) return;
    tween::MovePath(hand, std::move(rest), PATH_SECONDS, tween::PathType::CatmullRom, PATH_RESOLUTION)
        .SetLoops(tween::INFINITE_LOOPS, tween::LoopType::Restart);
}

// Leaves the registry alone: marking the id as shown and delisting it belong to
// HelperManager::RemoveHelper.
void Helper3D::HideHelper() {
    engine::GameObject* hand = helperObj.Get();
    if (!hand) return;
    tween::KillTarget(hand);
    hand->SetActive(false);
}

}  // namespace ABC::Tracing
