#pragma once
// A hint on the UI layer: a pointer picture that appears once per hint id and, when asked, glides to what it
// points at, over and over, until it is hidden. The last one created is Instance.
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "tracing/helper.h"

namespace ABC::Tracing {

class Helper2D final : public Helper {
public:
    static constexpr float MOVE_SECONDS = 1;

    static Helper2D* Instance() { return instance_.Get(); }

    engine::Ref<engine::GameObject> helperTransform;  // the pointer picture
    engine::Ref<engine::GameObject> targetTransform;  // where it points to

    using Helper::ShowHelper;
    void ShowHelper(const std::string& helperId, bool shouldMove) override;
    void HideHelper() override;

protected:
    void OnCreate() override { instance_ = this; }

private:
    static inline engine::Ref<Helper2D> instance_;
};

}  // namespace ABC::Tracing
