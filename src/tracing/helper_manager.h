#pragma once
// The hint registry: which hint ids have been shown (each at most once through the shown-once operations) and
// which hints are on screen now. One live instance: a second one removes itself. With no manager alive the
// hints still show, but nothing remembers them.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "shell/scene_counter.h"

namespace ABC::Tracing {

class Helper;

class HelperManager final : public engine::Component {
public:
    static HelperManager* Instance() { return instance_.Get(); }

    std::vector<SceneCounter> scenesCounters;
    std::vector<engine::Ref<Helper>> ActiveHelpers;

    // True if a record says `id` was shown; a new id gets a record, not shown, and answers false.
    bool IsHelperShown(const std::string& id);
    // Marks every record of `id` as shown, adding one when there is none.
    void SetHelperIsShown(const std::string& id);
    void AddHelper(Helper* helper);
    // Hides the first hint on screen with this id, marks it shown if asked, and takes it off the list.
    void RemoveHelper(const std::string& id, bool isShown);
    // Hides every hint on screen and starts an empty list.
    void HideWhenSceneLoads();

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<HelperManager> instance_;
};

}  // namespace ABC::Tracing
