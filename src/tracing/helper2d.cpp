/*
 * Shows and hides the UI pointer. Showing passes the manager's shown-once test, registers through
 * the base, then wakes the picture and may start an endless glide.
 */
#include "tracing/helper2d.h"

#include "platform/tween/tweens.h"
#include "tracing/helper_manager.h"

namespace ABC::Tracing {

void Helper2D::ShowHelper(const std::string& helperId, bool shouldMove) {
    HelperManager* manager = HelperManager::Instance();
    // Asking also creates a "not shown" record for a new id.
    if (manager && manager->IsHelperShown(helperId)) return;
    Helper::ShowHelper(helperId);
    engine::GameObject* pointer = helperTransform.Get();
    if (!pointer) return;
    pointer->SetActive(true);
    pointer->transform().SetLocalScale({1, 1, 1});
    if (!shouldMove) return;
    if (engine::GameObject* target = targetTransform.Get())
        tween::LocalMove(pointer, target->transform().LocalPosition(), MOVE_SECONDS)
            .SetLoops(tween::INFINITE_LOOPS, tween::LoopType::Restart);
}

void Helper2D::HideHelper() {
    engine::GameObject* pointer = helperTransform.Get();
    if (!pointer) return;
    // The glide loops without end, so it has to be killed here.
    tween::KillTarget(pointer);
    pointer->SetActive(false);
}

}  // namespace ABC::Tracing
