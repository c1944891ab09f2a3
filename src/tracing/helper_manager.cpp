/*
 * Keeps two separate lists: records of which ids were shown, and weak references to the hints now
 * on screen. Showing a hint asks IsHelperShown and then calls AddHelper; being listed does not
 * mark an id as shown. The mark is made through SetHelperIsShown, which RemoveHelper calls when
 * asked to.
 */
#include "tracing/helper_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "tracing/helper.h"

namespace ABC::Tracing {

void HelperManager::OnCreate() {
    // The first live manager keeps its place, and with it the records gathered so far.
    if (HelperManager* first = instance_.Get(); first && first != this) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
}

bool HelperManager::IsHelperShown(const std::string& id) {
    for (const SceneCounter& record : scenesCounters)
        if (record.scene == id && record.isHelperShown) return true;
    // The loop above also falls through for a known id not yet shown; this test keeps it from
    // getting a second record.
    const bool known = std::any_of(scenesCounters.begin(), scenesCounters.end(),
                                   [&](const SceneCounter& record) { return record.scene == id; });
    if (!known) scenesCounters.emplace_back(id, false);
    return false;
}

void HelperManager::SetHelperIsShown(const std::string& id) {
    bool marked = false;
    for (SceneCounter& record : scenesCounters)
        if (record.scene == id) record.isHelperShown = marked = true;
    // A hint shown without the shown-once test has no record yet; keep the fact anyway.
    if (!marked) scenesCounters.emplace_back(id, true);
}

void HelperManager::AddHelper(Helper* helper) {
    if (!helper) return;
    std::erase_if(ActiveHelpers, [](const engine::Ref<Helper>& ref) { return !ref; });  // gone with their scene
    ActiveHelpers.emplace_back(helper);
}

void HelperManager::RemoveHelper(const std::string& id, bool isShown) {
    for (auto it = ActiveHelpers.begin(); it != ActiveHelpers.end(); ++it) {
        Helper* helper = it->Get();
        if (!helper || helper->id != id) continue;
        // Erased before hiding, so the iterator is no longer needed if HideHelper changes the
        // list.
        ActiveHelpers.erase(it);
        helper->HideHelper();
        if (isShown) SetHelperIsShown(id);
        return;
    }
}

void HelperManager::HideWhenSceneLoads() {
    std::vector<engine::Ref<Helper>> shown;
    // Swapped out first, so the loop below walks a private list whatever HideHelper does to
    // ActiveHelpers.
    shown.swap(ActiveHelpers);
    for (const auto& ref : shown)
        if (Helper* helper = ref.Get()) helper->HideHelper();
}

}  // namespace ABC::Tracing
